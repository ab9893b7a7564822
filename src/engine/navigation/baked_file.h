#pragma once
// The baked navigation file: the tiles of a mesh as Detour stores them, under
// the key of the geometry and settings they were built from, with a checksum
// over everything so a damaged file is told from a good one.

#include "engine/navigation/nav_mesh.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::nav {

enum class BakedFileState { Loaded, Missing, Stale, Damaged };

struct BakedFileRead {
    BakedFileState state = BakedFileState::Missing;
    std::string problem;  // what was wrong, for the log
    std::unique_ptr<NavMesh::Impl> mesh;
};

BakedFileRead readBakedFile(const std::filesystem::path& file, std::uint64_t expectedKey,
                            const NavBuildSettings& settings);
// The checksum a baked file's header carries, over all its `size` bytes (the
// header's own checksum field counts as zero). For tests that craft files.
std::uint64_t bakedFileChecksum(unsigned char* bytes, std::size_t size);

// False (logged) when the file cannot be written; the mesh is still good.
bool writeBakedFile(const std::filesystem::path& file, const NavMesh::Impl& mesh);

}  // namespace engine::nav
