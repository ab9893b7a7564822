/*
 * Executes parsed statements one at a time: run() notes the line and std::visit picks the execute
 * overload for the command type it holds. State carries over between statements: the frame length
 * set by one command serves later frames and waits, and names queued by a press or key stay down
 * until the next tick releases them. Object and field references are looked up only when their
 * statement runs, so they see the world as earlier statements left it. False from an overload
 * means the script cannot go on, whereas an unmet expectation goes to the report.
 */
#include "scenario/runner.h"

#include "scenario/compare.h"
#include "scenario/expression.h"
#include "scenario/resolve.h"

#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"

#include <algorithm>

namespace scenario {

namespace {

// The constant false lets a caller set the message and fail in one return statement when a hook is
// empty.
bool notAvailable(const char* command, std::string& error) {
    error = std::string(command) + " is not available yet";
    return false;
}

// Numbers each scene by build index, as in "0 Menu, 1 Level", so a failed load shows what could
// have been asked for.
std::string sceneList(engine::SceneManager& scenes) {
    std::string names;
    for (int i = 0; i < scenes.count(); ++i) names += (i ? ", " : "") + std::to_string(i) + " " + scenes.nameOf(i);
    return names.empty() ? "it is empty" : names;
}

}  // namespace

Runner::Runner(engine::World& world, const Hooks& hooks, Report& report)
    : world_(world), hooks_(hooks), report_(report) {}

bool Runner::run(const Statement& statement, std::string& error) {
    // Stored before dispatch because the expect overload reports its result under this line.
    line_ = statement.line;
    return std::visit([&](const auto& command) { return execute(command, error); }, statement.command);
}

void Runner::tick() {
    // The world ticks before the releases so that this frame still sees the input down. Clearing
    // the lists afterwards keeps later frames from releasing the same names again.
    world_.tick(dt_);
    for (const auto& name : buttonsToRelease_) world_.controls().releaseButton(name);
    for (const auto& name : keysToRelease_) world_.controls().releaseKey(name);
    buttonsToRelease_.clear();
    keysToRelease_.clear();
}

// ---- setup and time ---------------------------------------------------------

bool Runner::execute(const SeedCommand& c, std::string&) {
    world_.random().reseed(c.seed);
    return true;
}

bool Runner::execute(const PrefsClearCommand&, std::string&) {
    world_.prefs().clear();
    return true;
}

bool Runner::execute(const PrefWriteCommand& c, std::string&) {
    engine::PreferenceStore& prefs = world_.prefs();
    switch (c.type) {
        case PrefType::Int:
            prefs.setInt(c.key, static_cast<int>(c.value.asInt()));
            break;
        case PrefType::Float:
            prefs.setFloat(c.key, static_cast<float>(c.value.asFloat()));
            break;
        case PrefType::Text:
            prefs.setString(c.key, c.value.text);
            break;
    }
    return true;
}

bool Runner::execute(const LoadCommand& c, std::string& error) {
    engine::SceneManager& scenes = world_.scenes();
    // An index is checked against the scene count, while for a name a negative result from indexOf
    // means no match. Both checks come before the mission is selected, so a bad scene never
    // reaches the hook.
    int index = c.index ? *c.index : scenes.indexOf(c.name);
    if (c.index && index >= scenes.count()) {
        error = "no scene with build index " + std::to_string(index) + " (the build list: " + sceneList(scenes) + ")";
        return false;
    }
    if (!c.index && index < 0) {
        error = "no scene named '" + c.name + "' (the build list: " + sceneList(scenes) + ")";
        return false;
    }
    // The mission is selected before the scene loads, and a refusal returns without loading. The
    // hook is needed only when the script gives a mission; a plain load works without it.
    if (c.mission) {
        if (!hooks_.selectMission) return notAvailable("mission", error);
        if (!hooks_.selectMission(*c.mission, error)) return false;
    }
    scenes.loadNow(index);
    return true;
}

bool Runner::execute(const DtCommand& c, std::string&) {
    // Stays in force for every later frame until another dt statement replaces it.
    dt_ = c.seconds;
    return true;
}

bool Runner::execute(const FramesCommand& c, std::string&) {
    for (long long i = 0; i < c.count; ++i) tick();
    return true;
}

bool Runner::execute(const WaitCommand& c, std::string& error) {
    // Frames are float seconds; a little slack keeps `wait 1` at 60 frames of 1/60.
    const double slack = static_cast<double>(dt_) * 1e-3;
    double elapsed = 0;
    // With dt 0.01, stored as a float just below 0.01, a hundred steps add up to about 0.99999998.
    // The slack of 0.00001 ends `wait 1` there instead of running a 101st frame. A wait of 0 runs
    // no frame.
    while (elapsed + slack < c.seconds) {
        tick();
        // Elapsed time is what the world's clock reports after the tick, not dt_. A step of zero
        // or less might never reach the target, so the first one ends the script instead of
        // looping forever.
        double step = world_.time().unscaledDeltaTime;
        if (step <= 0) {
            error = "wait cannot end: the frames do not advance the clock";
            return false;
        }
        elapsed += step;
    }
    return true;
}

// ---- input ------------------------------------------------------------------

bool Runner::execute(const ControlCommand& c, std::string&) {
    engine::VirtualControls& controls = world_.controls();
    auto forget = [&](std::vector<std::string>& list) { std::erase(list, c.name); };
    switch (c.action) {
        case ControlCommand::Action::Hold:
            // Cancels the release queued by an earlier press of this button; otherwise the next
            // tick would end the hold after one frame.
            forget(buttonsToRelease_);
            controls.pressButton(c.name);
            break;
        case ControlCommand::Action::Release:
            // The button goes up now, so the queued entry is dropped and the next tick does not
            // release it again.
            forget(buttonsToRelease_);
            controls.releaseButton(c.name);
            break;
        case ControlCommand::Action::Press:
            // Pressing a button that is already held also queues its release, so the hold ends
            // after the next frame. The search keeps a name pressed twice before a frame in the
            // list only once.
            controls.pressButton(c.name);
            if (std::find(buttonsToRelease_.begin(), buttonsToRelease_.end(), c.name) == buttonsToRelease_.end())
                buttonsToRelease_.push_back(c.name);
            break;
        case ControlCommand::Action::Key:
            controls.pressKey(c.name);
            if (std::find(keysToRelease_.begin(), keysToRelease_.end(), c.name) == keysToRelease_.end())
                keysToRelease_.push_back(c.name);
            break;
    }
    return true;
}

bool Runner::execute(const AxisCommand& c, std::string&) {
    // Nothing is queued to undo this: tick() releases buttons and keys but leaves axes alone.
    world_.controls().setAxis(c.name, c.value, c.value);
    return true;
}

bool Runner::execute(const WidgetCommand& c, std::string& error) {
    using Action = WidgetCommand::Action;
    const char* name = c.action == Action::Click ? "click" : c.action == Action::Slide ? "slide" : "toggle";
    bool available = c.action == Action::Click   ? static_cast<bool>(hooks_.click)
                     : c.action == Action::Slide ? static_cast<bool>(hooks_.slide)
                                                 : static_cast<bool>(hooks_.toggle);
    // Checked before the target is looked up, so a missing hook is reported even if the object
    // does not exist either.
    if (!available) return notAvailable(name, error);
    engine::SceneObject* target = nullptr;
    if (!requireObject(world_, c.target, target, error)) return false;
    switch (c.action) {
        case Action::Click:
            return hooks_.click(world_, *target, error);
        case Action::Slide:
            return hooks_.slide(world_, *target, c.value, error);
        case Action::Toggle:
            return hooks_.toggle(world_, *target, error);
    }
    return false;
}

// ---- direct access ----------------------------------------------------------

bool Runner::execute(const CallCommand& c, std::string& error) {
    return callMethod(world_, c.method, c.arguments, error);
}

bool Runner::execute(const SetFieldCommand& c, std::string& error) {
    FieldTarget field;
    // The write runs only once requireField has filled `field`; after a failed lookup its message
    // is the one reported.
    return requireField(world_, c.field, field, error) && writeField(world_, field, c.value, error);
}

bool Runner::execute(const SetActiveCommand& c, std::string& error) {
    engine::SceneObject* object = nullptr;
    if (!requireObject(world_, c.object, object, error)) return false;
    object->setActive(c.active);
    return true;
}

bool Runner::execute(const SpawnCommand& c, std::string&) {
    // No lookup comes first, so spawning a name twice calls createObject twice.
    world_.createObject(c.name).transform().setPosition(c.position);
    return true;
}

bool Runner::execute(const MoveCommand& c, std::string& error) {
    engine::SceneObject* object = nullptr;
    if (!requireObject(world_, c.object, object, error)) return false;
    glm::vec3 position = c.position;
    // With `from`, the position is an offset: 0 2 0 from an object at 5 0 0 gives 5 2 0. It is
    // read once, so the moved object does not follow later. Both lookups finish before anything
    // moves, so a failed one leaves the object where it was.
    if (c.from) {
        engine::SceneObject* from = nullptr;
        if (!requireObject(world_, *c.from, from, error)) return false;
        position += from->transform().position();
    }
    object->transform().setPosition(position);
    return true;
}

bool Runner::execute(const AimCommand& c, std::string& error) {
    if (!hooks_.aim) return notAvailable("aim", error);
    engine::SceneObject* target = nullptr;
    if (!requireObject(world_, c.target, target, error)) return false;
    return hooks_.aim(world_, *target, error);
}

bool Runner::execute(const ExpectCommand& c, std::string& error) {
    Reading reading;
    if (!evaluate(world_, hooks_, c.expr, reading, error)) return false;
    bool passed = false;
    // False here means the two values could not be compared, which stops the script; a comparison
    // that simply does not hold leaves `passed` false and the run continues.
    if (!compareValues(reading.value, c.op, c.expected, passed, error)) return false;
    if (passed) {
        report_.pass(line_);
    } else {
        report_.fail(line_, c.exprText, c.op, c.expected.raw, reading.shown);
    }
    return true;
}

}  // namespace scenario
