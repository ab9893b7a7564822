/*
 * Logs where and why a promise was broken, then aborts, so a failed check never returns.
 */
#include "engine/log/contract.h"

#include <cstdlib>

#include "engine/log/log.h"

namespace engine::detail {

void contractBroken(const char* condition, const char* why, const char* file, int line) {
    log::error("internal error at {}:{}: {} ({})", file, line, why, condition);
    std::abort();
}

}  // namespace engine::detail
