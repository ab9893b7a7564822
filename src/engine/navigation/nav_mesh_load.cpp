/*
 * Gets a mesh from a baked file when its key matches the input, and otherwise builds and stores
 * one. loadOrBuild computes the key once and uses it both to judge files and to mark a new mesh,
 * so a later call with the same input can accept what was written.
 */
#include "engine/log/log.h"
#include "engine/navigation/baked_file.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_impl.h"
#include "engine/navigation/nav_source_key.h"

namespace engine {

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        const NavProgress& progress) {
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<NavMesh>(
        new NavMesh(nav::buildMesh(geometry, settings, nav::sourceKey(geometry, settings), progress)));
}

namespace {

// True (with the mesh in `read`) when `file` holds this mesh; else logs why not.
bool readOne(const std::filesystem::path& file, std::uint64_t key, const NavBuildSettings& settings,
             nav::BakedFileRead& read, bool rebuildFollows) {
    // Replaces the result of an earlier attempt, so read describes the last file tried.
    read = nav::readBakedFile(file, key, settings);
    const char* next = rebuildFollows ? "rebuilding it" : "looking further";
    switch (read.state) {
        case nav::BakedFileState::Loaded:
            return true;
        case nav::BakedFileState::Missing:
            log::info("navigation mesh: no baked file {}; {}", file.string(), rebuildFollows ? "building it" : next);
            break;
        case nav::BakedFileState::Stale:
            log::warning("navigation mesh: baked file {} is stale ({}); {}", file.string(), read.problem, next);
            break;
        case nav::BakedFileState::Damaged:
            log::warning("navigation mesh: baked file {} is damaged ({}); {}", file.string(), read.problem, next);
            break;
    }
    return false;
}

}  // namespace

NavMeshLoad NavMesh::loadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                                 const std::filesystem::path& bakedFile, const NavProgress& progress,
                                 const std::filesystem::path& rebuiltFile) {
    const std::uint64_t key = nav::sourceKey(geometry, settings);
    // An empty or identical second path counts as none: the file is not read twice, and a rebuild
    // then replaces bakedFile itself.
    const bool elsewhere = !rebuiltFile.empty() && rebuiltFile != bakedFile;
    nav::BakedFileRead read;
    // The second file is opened just when the first gave no mesh. The last argument affects the
    // log wording alone.
    if (readOne(bakedFile, key, settings, read, !elsewhere) ||
        (elsewhere && readOne(rebuiltFile, key, settings, read, true))) {
        // buildMesh reports its own final 1; a loaded mesh skips it, so it is reported here.
        if (progress) progress(1.0f);
        return {std::unique_ptr<NavMesh>(new NavMesh(std::move(read.mesh))), NavMeshSource::BakedFile};
    }
    std::unique_ptr<NavMesh> mesh(new NavMesh(nav::buildMesh(geometry, settings, key, progress)));
    // A mesh made from broken geometry is not worth keeping.
    if (geometry.isValid()) nav::writeBakedFile(elsewhere ? rebuiltFile : bakedFile, *mesh->impl_);
    // The mesh is returned even if writing the file did not succeed.
    return {std::move(mesh), NavMeshSource::Built};
}

bool NavMesh::save(const std::filesystem::path& file) const {
    return nav::writeBakedFile(file, *impl_);
}

}  // namespace engine
