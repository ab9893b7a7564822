#include "engine/system/quit.h"

#include "engine/log/log.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> quitFlag{false};
}

void requestQuit() {
    // Headless runs have no window to close: the log is how a script sees it.
    log::info("quit requested");
    quitFlag.store(true, std::memory_order_relaxed);
}
bool quitRequested() {
    return quitFlag.load(std::memory_order_relaxed);
}
void resetQuitRequest() {
    quitFlag.store(false, std::memory_order_relaxed);
}

}  // namespace engine
