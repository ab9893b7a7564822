#include "engine/system/quit.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> quitFlag{false};
}

void requestQuit() {
    quitFlag.store(true, std::memory_order_relaxed);
}
bool quitRequested() {
    return quitFlag.load(std::memory_order_relaxed);
}
void resetQuitRequest() {
    quitFlag.store(false, std::memory_order_relaxed);
}

}  // namespace engine
