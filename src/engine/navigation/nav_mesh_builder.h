#pragma once
// Builds every tile of a mesh with Recast, on all cores.

#include "engine/navigation/nav_mesh.h"

#include <cstdint>
#include <memory>

namespace engine::nav {

// Never null; geometry that is not valid gives a mesh without tiles (logged).
// `progress` is called on the calling thread, which builds tiles too.
std::unique_ptr<NavMesh::Impl> buildMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                         std::uint64_t sourceKey, const NavProgress& progress);

}  // namespace engine::nav
