#pragma once
// Internal contracts: what one part of the engine promises another (never
// what a user or a data file can cause; those get a message and go on).
// Checked in debug and sanitizer builds, where a broken one logs what and
// where and stops the program; free in release builds.

namespace engine::detail {
[[noreturn]] void contractBroken(const char* condition, const char* why, const char* file, int line);
}  // namespace engine::detail

#ifdef NDEBUG
#define DH_ASSERT(condition, why) static_cast<void>(0)
#else
#define DH_ASSERT(condition, why) \
    ((condition) ? static_cast<void>(0) : ::engine::detail::contractBroken(#condition, why, __FILE__, __LINE__))
#endif
