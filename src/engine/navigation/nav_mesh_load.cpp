#include "engine/log/log.h"
#include "engine/navigation/baked_file.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_impl.h"
#include "engine/navigation/nav_source_key.h"

namespace engine {

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        const NavProgress& progress) {
    return std::unique_ptr<NavMesh>(
        new NavMesh(nav::buildMesh(geometry, settings, nav::sourceKey(geometry, settings), progress)));
}

NavMeshLoad NavMesh::loadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                                 const std::filesystem::path& bakedFile, const NavProgress& progress) {
    std::uint64_t key = nav::sourceKey(geometry, settings);
    nav::BakedFileRead read = nav::readBakedFile(bakedFile, key, settings);
    switch (read.state) {
        case nav::BakedFileState::Loaded:
            if (progress) progress(1.0f);
            return {std::unique_ptr<NavMesh>(new NavMesh(std::move(read.mesh))), NavMeshSource::BakedFile};
        case nav::BakedFileState::Missing:
            log::info("navigation mesh: no baked file {}; building it", bakedFile.string());
            break;
        case nav::BakedFileState::Stale:
            log::warning("navigation mesh: baked file {} is stale ({}); rebuilding it", bakedFile.string(),
                         read.problem);
            break;
        case nav::BakedFileState::Damaged:
            log::warning("navigation mesh: baked file {} is damaged ({}); rebuilding it", bakedFile.string(),
                         read.problem);
            break;
    }
    std::unique_ptr<NavMesh> mesh(new NavMesh(nav::buildMesh(geometry, settings, key, progress)));
    // A mesh made from broken geometry is not worth keeping.
    if (geometry.isValid()) nav::writeBakedFile(bakedFile, *mesh->impl_);
    return {std::move(mesh), NavMeshSource::Built};
}

bool NavMesh::save(const std::filesystem::path& file) const {
    return nav::writeBakedFile(file, *impl_);
}

}  // namespace engine
