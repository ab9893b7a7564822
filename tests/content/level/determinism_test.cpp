// The same seed gives the same run: a scripted hunt in a mission (the player
// holds fire, deer are hit and killed, flee and escape, one hurts the player)
// ends with the same positions of the deer and everything else, the same
// coins and the same log lines, twice in one process and in a
// separate process.

#include "content/scenes.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "game/progress/character_damage.h"
#include "game/scenario_hooks.h"
#include "game/wildlife/dear_controller.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

class Fnv {
public:
    void add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    void add(float v) { add(&v, sizeof v); }
    void add(int v) { add(&v, sizeof v); }
    void add(const std::string& s) { add(s.data(), s.size()); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

constexpr int kFrames = 900;

std::uint64_t huntHash(std::uint64_t seed) {
    engine::log::clearRing();
    auto prefs = engine::PreferenceStore::inMemory();
    engine::World world(engine::WorldOptions{.headless = true, .prefs = prefs.get(), .seed = seed});
    content::registerGameScenes(world);
    EXPECT_TRUE(game::selectMission(3));
    world.scenes().loadNow(1);
    int stag = 1;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Fire held now and then: shots spread at random, deer hear them.
        if (frame % 200 == 20) world.controls().pressButton("Fire");
        if (frame % 200 == 80) world.controls().releaseButton("Fire");
        if (frame % 90 == 45 && stag <= 7) {
            if (engine::SceneObject* deer = world.find("STAG " + std::to_string(stag)))
                if (auto* damage = deer->getComponent<game::CharacterDamage>())
                    damage->ApplyDamage(frame % 180 == 45 ? 1000.0f : 60.0f, {}, {}, {}, true, false, {}, 0.0f);
            if (frame % 180 == 45) ++stag;
        }
        // A deer that reaches the player hurts it: the camera kicks by a random amount.
        if (frame % 120 == 60)
            if (engine::SceneObject* deer = world.find("STAG 7"))
                if (auto* controller = deer->getComponent<game::DearController>())
                    controller->DecreasePlayerHealthFunc();
        world.tick(1.0f / 60.0f);
    }
    // Where every object is and how it is turned (the deer, the player's view).
    Fnv hash;
    int deer = 0;
    for (const auto& object : world.objects()) {
        if (object->getComponent<game::DearController>()) ++deer;
        hash.add(object->name());
        const glm::vec3 p = object->transform().position();
        const glm::quat q = object->transform().rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash.add(v);
    }
    EXPECT_GT(deer, 0);
    hash.add(prefs->getInt("PlayerCoins", -1));
    EXPECT_GT(prefs->getInt("PlayerCoins", 0), 0) << "the hunt killed deer";
    for (const std::string& line : engine::log::recentLines()) hash.add(line);
    return hash.value();
}

TEST(Determinism, TheSameSeedGivesTheSameRunInOneProcess) {
    const std::uint64_t first = huntHash(42);
    EXPECT_EQ(huntHash(42), first);
    EXPECT_EQ(huntHash(42), first);
    // The seed reaches the run (deer pick their ways at random): a hash that
    // ignored it would prove nothing.
    EXPECT_NE(huntHash(43), first);
}

// Run by the test below in a process of its own.
TEST(Determinism, ChildPrintsItsHash) {
    const char* seed = std::getenv("DEERHUNT_DETERMINISM_SEED");
    if (!seed) GTEST_SKIP() << "only as a child of AnotherProcessGivesTheSameRun";
    std::printf("hunt-hash=%llu\n", static_cast<unsigned long long>(huntHash(std::strtoull(seed, nullptr, 10))));
}

TEST(Determinism, AnotherProcessGivesTheSameRun) {
    const std::uint64_t here = huntHash(7);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=Determinism.ChildPrintsItsHash";
    char* argv[] = {self.data(), filter.data(), nullptr};
    ::setenv("DEERHUNT_DETERMINISM_SEED", "7", 1);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    ::unsetenv("DEERHUNT_DETERMINISM_SEED");
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ASSERT_EQ(spawned, 0);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    const auto at = text.find("hunt-hash=");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(std::strtoull(text.c_str() + at + 10, nullptr, 10), here);
}

}  // namespace
