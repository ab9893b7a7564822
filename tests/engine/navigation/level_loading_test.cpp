// The way a level gets its mesh: the scene's prepare step loads or builds it
// on the loading thread, the build step hands it to the world with the deer.

#include "nav_fixture.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace navtest;

namespace {

// What the prepare step hands to the build step. It travels as shared_ptr<void>, so both lambdas
// must agree on this type.
struct Prepared {
    engine::NavMeshLoad navigation;
};

// The file path is captured by value because the scene keeps the lambda after this function has
// returned and its reference parameter is gone.
engine::SceneDefinition levelScene(const std::filesystem::path& bakedFile) {
    engine::SceneDefinition scene;
    scene.name = "level";
    scene.prepare = [bakedFile](engine::LoadProgress& progress) -> std::shared_ptr<void> {
        auto prepared = std::make_shared<Prepared>();
        prepared->navigation =
            engine::NavMesh::loadOrBuild(fieldGeometry(), testSettings(), bakedFile, [&](float f) { progress.set(f); });
        return prepared;
    };
    scene.build = [](engine::World& world, const std::shared_ptr<void>& data) {
        // The cast is unchecked and correct only while prepare returns a Prepared. The mesh is
        // then moved out, so this data serves a single build; a reload needs prepare to run again.
        auto& prepared = *static_cast<Prepared*>(data.get());
        engine::navigationOf(world).setMesh(std::move(prepared.navigation.mesh));
        auto& path = world.createObject("path");
        // The waypoints are children of the path object and exist before its WaypointPath
        // component is added.
        world.createObject("a", &path).transform().setPosition({5, 2, 30});
        world.createObject("b", &path).transform().setPosition({35, 2, 30});
        auto& waypoints = path.addComponent<engine::WaypointPath>();
        auto& deer = world.createObject("STAG 1");
        deer.transform().setPosition({5, 2, 5});
        deer.addComponent<engine::NavMeshAgent>();
        auto& mover = deer.addComponent<engine::PathMover>();
        mover.pathContainer = &waypoints;
        mover.onStart = true;
        mover.moveToPath = true;
    };
    return scene;
}

}  // namespace

TEST(LevelLoading, MeshMadeOnTheLoadingThreadMovesTheLevelsDeer) {
    std::filesystem::path file = scratchPath("level_loading.navmesh");
    // A file left by an earlier run would turn the first load into a read.
    std::filesystem::remove(file);
    engine::World world;
    world.scenes().add(levelScene(file));

    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first load builds" : "reload reads the baked file");
        auto handle = world.scenes().loadAsync(0);
        // At least 5 seconds of real time are allowed, 5000 frames with a sleep of 1 ms, before
        // the load counts as failed.
        ASSERT_TRUE(handle);
        // Frames cost nothing here, so give the loading thread real time.
        for (int frame = 0; frame < 5000 && !handle->isDone(); ++frame) {
            world.tick(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(handle->isDone());
        ASSERT_NE(engine::navigationOf(world).mesh(), nullptr);
        // On the second pass a deer that had outlived its level would make this 2.
        EXPECT_EQ(engine::navigationOf(world).agentCount(), 1) << "the old level's deer left with it";

        runFrames(world, 240);
        auto* deer = world.find("STAG 1");
        ASSERT_NE(deer, nullptr);
        auto* agent = deer->getComponent<engine::NavMeshAgent>();
        EXPECT_GT(glm::length(agent->velocity), 2.0f);
        // The deer starts at z = 5 and the path lies at z = 30, so passing 10 shows progress in
        // the right direction without waiting for arrival.
        EXPECT_GT(deer->transform().position().z, 10.0f) << "on its way to the path";
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}
