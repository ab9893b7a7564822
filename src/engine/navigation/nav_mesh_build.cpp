/*
 * Builds the tiles of a mesh on several threads, then adds them to one Detour mesh on the calling
 * thread. The atomic nextTile hands out tile indexes and finished counts the completed ones. A
 * worker writes just the elements it has claimed, so the tile vector needs no lock but must not
 * change size while workers run. The helpers are joined before the results are read.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_impl.h"
#include "engine/navigation/tile_builder.h"
#include "engine/navigation/tile_source.h"

#include <DetourCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

namespace engine::nav {

namespace {

// hardware_concurrency may return 0, which the clamp raises to 1. The inner max keeps the upper
// limit from dropping below the lower. With 16 cores and 6 tiles the result is 6.
int workerCount(const NavBuildSettings& settings, int tiles) {
    int cores = settings.threads > 0 ? settings.threads : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, std::max(1, tiles));
}

// A mesh with no tiles, so that a level with broken geometry still loads.
std::unique_ptr<NavMesh::Impl> emptyImpl(const NavBuildSettings& settings, std::uint64_t key) {
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->settings = settings;
    impl->sourceKey = key;
    dtNavMeshParams params{};
    params.tileWidth = 1.0f;
    params.tileHeight = 1.0f;
    params.maxTiles = 1;
    params.maxPolys = 1;
    impl->init(params);
    return impl;
}

}  // namespace

std::unique_ptr<NavMesh::Impl> buildMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                         std::uint64_t key, const NavProgress& progress) {
    if (!geometry.isValid()) {
        log::error("navigation mesh: the geometry is not usable (sizes disagree or a number is not finite)");
        if (progress) progress(1.0f);
        return emptyImpl(settings, key);
    }

    const TileLayout layout = tileLayoutFor(geometry, settings);
    const ObstacleTriangles obstacles = triangulateObstacles(geometry.obstacles, layout.voxelShift);
    const int tileCount = layout.tilesX * layout.tilesZ;
    std::vector<TileBlob> tiles(static_cast<std::size_t>(tileCount));

    std::atomic<int> nextTile{0};
    std::atomic<int> finished{0};
    int reported = 0;  // touched by the calling thread only
    auto report = [&] {
        int done = finished.load();
        if (!progress || done <= reported) return;
        reported = done;
        // The extra one leaves room for adding the tiles to the mesh: with 9 tiles built this
        // reports 0.9, and 1 follows at the end.
        progress(static_cast<float>(done) / static_cast<float>(tileCount + 1));
    };
    auto work = [&](bool reportProgress) {
        TileBuilder builder(geometry, settings, layout, obstacles);
        // fetch_add gives an index to one thread alone, and faster threads simply claim more. In a
        // grid 3 tiles wide, index 7 is column 1, row 2.
        for (int i = nextTile.fetch_add(1); i < tileCount; i = nextTile.fetch_add(1)) {
            tiles[static_cast<std::size_t>(i)] = builder.build(i % layout.tilesX, i / layout.tilesX);
            finished.fetch_add(1);
            if (reportProgress) report();
        }
    };
    // The calling thread builds tiles too and is the only one that reports progress.
    std::vector<std::thread> helpers;
    int helpersWanted = workerCount(settings, tileCount) - 1;
    helpers.reserve(static_cast<std::size_t>(helpersWanted));
    for (int i = 0; i < helpersWanted; ++i) {
        // A thread that cannot start costs speed, not tiles: the running ones claim its share.
        try {
            helpers.emplace_back(work, false);
        } catch (const std::system_error& e) {
            log::warning("navigation build: runs on {} threads ({})", helpers.size() + 1, e.what());
            break;
        }
    }
    work(true);
    // Keep the bar moving while the last tiles finish on the helpers.
    while (finished.load() < tileCount) {
        report();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    report();
    // A helper may still be leaving its loop after the last count, and it uses locals of this
    // function. Destroying an unjoined thread would also end the program.
    for (auto& helper : helpers) helper.join();

    int maxPolys = 1;
    for (const auto& tile : tiles) maxPolys = std::max(maxPolys, tile.polyCount);

    auto impl = std::make_unique<NavMesh::Impl>();
    impl->settings = settings;
    impl->sourceKey = key;
    dtNavMeshParams params{};
    dtVcopy(params.orig, &layout.boundsMin.x);
    params.tileWidth = layout.tileWorldSize;
    params.tileHeight = layout.tileWorldSize;
    params.maxTiles = tileCount;
    // Detour gives polygon indexes whole bits of a reference, so the limit is rounded up: 300
    // becomes 512, or 9 bits.
    params.maxPolys = static_cast<int>(dtNextPow2(static_cast<unsigned int>(maxPolys)));
    if (!impl->init(params)) {
        if (progress) progress(1.0f);
        return emptyImpl(settings, key);
    }
    for (auto& tile : tiles) {
        if (!tile.data) continue;
        // On failure the mesh does not take the data, so the blob keeps ownership.
        if (dtStatusSucceed(impl->mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            (void)tile.data.release();  // the mesh frees it now
        } else {
            log::error("navigation build: tile {} {} could not be added", tile.x, tile.z);
        }
    }
    if (progress) progress(1.0f);
    return impl;
}

}  // namespace engine::nav
