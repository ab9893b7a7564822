#include "app/autoplay/resident_memory.h"

#include <fstream>

#include <unistd.h>

namespace autoplay {

std::size_t residentBytes() {
    // Linux and Android both keep it in /proc: total pages, then resident pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    if (!(statm >> total >> resident)) return 0;
    long page = sysconf(_SC_PAGESIZE);
    return resident * static_cast<std::size_t>(page > 0 ? page : 4096);
}

}  // namespace autoplay
