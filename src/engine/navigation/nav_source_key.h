#pragma once
// The key a baked navigation file is stored under: it changes whenever the
// geometry, the build settings or the file layout would give a different mesh.

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

#include <cstdint>

namespace engine::nav {

std::uint64_t sourceKey(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine::nav
