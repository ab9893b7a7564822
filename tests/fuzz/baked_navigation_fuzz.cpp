// Any bytes as a baked navigation file, sealed with a correct checksum and
// key as a crafted file would be: reading it never crashes, hangs or
// reserves memory its size does not justify, and a mesh it gives answers
// queries.

#include "engine/log/log.h"
#include "engine/navigation/baked_file.h"
#include "engine/navigation/nav_mesh_impl.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file = [] {
        // A memory-backed folder where there is one: syncs there cost nothing.
        std::error_code ec;
        std::string folder = (std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm/" : "/tmp/") +
                             std::string("deerhunt-fuzz-nav-XXXXXX");
        return std::filesystem::path(::mkdtemp(folder.data())) / "mission.navmesh";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::vector<unsigned char> bytes(data, data + size);
    std::uint64_t key = 0;
    if (bytes.size() >= 64) {
        // Header: payload size at 24 and checksum at 32 made right, key at 16 taken as expected.
        const std::uint64_t payload = bytes.size() - 64;
        std::memcpy(bytes.data() + 24, &payload, sizeof payload);
        std::memcpy(&key, bytes.data() + 16, sizeof key);
        const std::uint64_t sum = engine::nav::bakedFileChecksum(bytes.data(), bytes.size());
        std::memcpy(bytes.data() + 32, &sum, sizeof sum);
    }
    if (std::FILE* f = std::fopen(scratchFile().c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    engine::nav::BakedFileRead read = engine::nav::readBakedFile(scratchFile(), key, {});
    if (read.state == engine::nav::BakedFileState::Loaded) {
        engine::NavMesh::Impl& mesh = *read.mesh;
        dtQueryFilter filter;
        const float extents[3] = {50.0f, 50.0f, 50.0f};
        const float from[3] = {20.0f, 2.0f, 8.0f};
        const float to[3] = {20.0f, 2.0f, 32.0f};
        dtPolyRef start = 0, end = 0;
        float nearest[3];
        mesh.query->findNearestPoly(from, extents, &filter, &start, nearest);
        mesh.query->findNearestPoly(to, extents, &filter, &end, nearest);
        if (start && end) {
            dtPolyRef path[64];
            int count = 0;
            mesh.query->findPath(start, end, from, to, &filter, path, &count, 64);
        }
    }
    engine::log::clearRing();
    return 0;
}
