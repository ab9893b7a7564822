#pragma once
// Runs a parsed script's statements against a world, one at a time. The
// runner is the only thing that advances the world while a script runs:
// `frames N` is N calls of world.tick(dt).

#include "scenario/hooks.h"
#include "scenario/report.h"
#include "scenario/script.h"

#include "engine/core/world.h"

#include <string>
#include <vector>

namespace scenario {

class Runner {
public:
    Runner(engine::World& world, const Hooks& hooks, Report& report);

    // False with a message when the statement cannot run (the script is wrong).
    bool run(const Statement& statement, std::string& error);

private:
    // Visitors, one per command.
    bool execute(const SeedCommand& c, std::string& error);
    bool execute(const PrefsClearCommand& c, std::string& error);
    bool execute(const PrefWriteCommand& c, std::string& error);
    bool execute(const LoadCommand& c, std::string& error);
    bool execute(const DtCommand& c, std::string& error);
    bool execute(const FramesCommand& c, std::string& error);
    bool execute(const WaitCommand& c, std::string& error);
    bool execute(const ControlCommand& c, std::string& error);
    bool execute(const AxisCommand& c, std::string& error);
    bool execute(const WidgetCommand& c, std::string& error);
    bool execute(const CallCommand& c, std::string& error);
    bool execute(const SetFieldCommand& c, std::string& error);
    bool execute(const SetActiveCommand& c, std::string& error);
    bool execute(const SpawnCommand& c, std::string& error);
    bool execute(const MoveCommand& c, std::string& error);
    bool execute(const AimCommand& c, std::string& error);
    bool execute(const ExpectCommand& c, std::string& error);

    // One frame; then the releases of last frame's presses, so a press is
    // down for exactly one frame and up the next.
    void tick();

    engine::World& world_;
    const Hooks& hooks_;
    Report& report_;
    int line_ = 0;
    float dt_ = 1.0f / 60.0f;
    std::vector<std::string> buttonsToRelease_;
    std::vector<std::string> keysToRelease_;
};

}  // namespace scenario
