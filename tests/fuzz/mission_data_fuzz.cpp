// Any bytes as data/missions.json: the reader never throws or crashes, and
// either reads every mission or gives one message naming the file.

#include "content/data/data_files.h"
#include "content/level/mission_data.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto json = content::parseJson(text, "data/missions.json", error);
    if (!json) {
        if (!error.starts_with("data/missions.json: ")) std::abort();
        return 0;
    }
    const content::MissionsData missions = content::readMissions(*json, "data/missions.json");
    if (!missions.error.empty() && !missions.error.starts_with("data/missions.json: ")) std::abort();
    if (missions.error.empty() && missions.missions[17].killTarget < 1) std::abort();
    return 0;
}
