#pragma once
// The navigation mesh: the walkable ground as tiled polygons, built from a
// NavGeometry on all cores, kept in a baked file, and asked for points,
// paths and heights.
//
// A level's prepare step (a worker thread) calls loadOrBuild; the main thread
// then hands the mesh to the world with navigationOf(world).setMesh(...).
// Queries are not thread-safe: one thread at a time, the main thread once the
// world has the mesh.

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

namespace nav {
class Crowd;
}

// Called with 0 to 1 on the thread that asked for the mesh.
using NavProgress = std::function<void(float fraction)>;

enum class NavPathStatus {
    None,     // an end is off the mesh
    Partial,  // the goal cannot be reached; the path ends as near to it as it can
    Complete,
};

struct NavRaycastHit {
    bool hit = false;          // an edge of the walkable area stops the ray before `to`
    float fraction = 1.0f;     // how far along from `from` to `to` it got
    glm::vec3 position{0.0f};  // where it stopped, on the surface
    glm::vec3 normal{0.0f};    // of the edge it hit (horizontal)
};

enum class NavMeshSource { BakedFile, Built };

struct NavMeshLoad;

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Never null. Geometry that is not valid gives a mesh with no ground
    // (logged); every query on it finds nothing.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          const NavProgress& progress = {});
    // Reads `bakedFile` when it was baked from this geometry with these
    // settings; otherwise (missing, stale or damaged: logged) builds the mesh
    // and writes the file for next time. With `rebuiltFile`, a mesh that
    // `bakedFile` could not give is looked for there, and a rebuilt one is
    // written there, never over `bakedFile` (a shipped file stays as the build
    // made it). Safe on a worker thread.
    static NavMeshLoad loadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                                   const std::filesystem::path& bakedFile, const NavProgress& progress = {},
                                   const std::filesystem::path& rebuiltFile = {});
    // Writes the baked file (through a temporary, so a crash never leaves half a file).
    bool save(const std::filesystem::path& file) const;

    const NavBuildSettings& settings() const;
    int tileCount() const;

    std::optional<glm::vec3> nearestPoint(glm::vec3 position, glm::vec3 searchHalfExtents = {2.0f, 4.0f, 2.0f}) const;
    // The path's corners from the start to the end, both on the mesh. Reuses
    // the caller's vector so a query each frame does not allocate.
    NavPathStatus findPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;
    // Walks a straight line over the surface from `from` towards `to`.
    NavRaycastHit raycast(glm::vec3 from, glm::vec3 to) const;
    // The highest walkable surface over (x, z).
    std::optional<float> heightAt(float x, float z) const;

    // The Detour objects; defined for the navigation module only.
    struct Impl;

private:
    friend class nav::Crowd;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct NavMeshLoad {
    std::unique_ptr<NavMesh> mesh;
    NavMeshSource source = NavMeshSource::Built;
};

}  // namespace engine
