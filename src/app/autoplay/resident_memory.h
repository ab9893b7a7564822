#pragma once
// The process's resident memory, for the soak's report.

#include <cstddef>

namespace autoplay {

// Bytes of this process in memory now; 0 where the system does not say.
std::size_t residentBytes();

}  // namespace autoplay
