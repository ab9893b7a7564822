#pragma once
// Inside the navigation module only: the Detour objects behind a NavMesh.

#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct NavMesh::Impl {
    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Sets up the Detour objects; false (logged) when the tile grid does not fit
    // in the library's polygon references.
    bool init(const dtNavMeshParams& params);

    NavBuildSettings settings;
    std::uint64_t sourceKey = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // A loaded mesh's tiles live in the file's bytes; freed after the mesh.
    std::unique_ptr<std::uint64_t[]> fileBytes;

    // Query scratch, sized once.
    mutable std::vector<dtPolyRef> polys;
    mutable std::vector<float> straightPath;
};

namespace nav {
// Longest polygon corridor a path query follows; beyond it the path is partial.
constexpr int kMaxPathPolys = 512;
constexpr int kQueryNodes = 4096;
}  // namespace nav

}  // namespace engine
