/*
 * Gives scenario scripts something small to act on: two scenes made of simple components, and
 * hooks that answer for missions and preferences. The describe functions register fields and
 * methods under string names, and update and the registered methods change those fields while the
 * world runs. registerSandboxScenes stores a builder for each scene, and the objects are created
 * when a builder is called. The mission hooks share the caller's SandboxGame, so what one sets the
 * other reports.
 */
#include "sandbox_scene.h"

#include "engine/log/log.h"
#include "engine/random/random.h"

#include <glm/geometric.hpp>

namespace sandbox {

void Sign::describe(engine::Describe<Sign>& d) {
    d.field("text", &Sign::text);
    d.field("color", &Sign::color);
}

void Tint::describe(engine::Describe<Tint>& d) {
    d.field("color", &Tint::color);
}

void Dial::describe(engine::Describe<Dial>& d) {
    d.field("value", &Dial::value);
}

// Folds both arguments into one string, so a single look at note shows that the text and the
// number each arrived.
void Gadget::Say(std::string text, float value) {
    note = text + ":" + engine::shortestFloat(value);
}

void Gadget::Arm() {
    armed = true;
    engine::log::info("{} armed", name());
}

// count is read again after each wait, so changing it midway lengthens or shortens the countdown.
// From 3 it waits three times and then logs; from 0 or less it logs without waiting.
engine::Routine Gadget::Countdown() {
    while (count > 0) {
        co_await engine::seconds(1.0f);
        --count;
    }
    engine::log::info("{} countdown done", name());
}

void Gadget::update() {
    ++updates;
    // With no target the distance keeps its last value, while updates still goes up.
    if (auto* t = target.get()) distance = glm::length(t->transform().position() - transform().position());
}

void Gadget::Roll() {
    // The range is about a thousand million wide, so two equal draws in a row hardly happen by
    // chance and point to a generator put back to an earlier state. lastRoll_ starts at -1,
    // outside the range, so the first draw does not count as repeated.
    int draw = world().random().rangeInt(0, 1 << 30);
    rollRepeated = draw == lastRoll_;
    lastRoll_ = draw;
}

// This changes the clock of the whole world, so the waits of other components stretch or shrink
// too.
void Gadget::SetTimeScale(float scale) {
    world().clock().timeScale = scale;
}

// The strings are the names a script has to write, so renaming one breaks the scripts that use it
// even though the C++ still compiles. lastRoll_ is left out and shows through rollRepeated alone.
void Gadget::describe(engine::Describe<Gadget>& d) {
    d.field("count", &Gadget::count);
    d.field("speed", &Gadget::speed);
    d.field("precise", &Gadget::precise);
    d.field("armed", &Gadget::armed);
    d.field("note", &Gadget::note);
    d.field("tally", &Gadget::tally);
    d.field("offset", &Gadget::offset);
    d.field("tint", &Gadget::tint);
    d.field("target", &Gadget::target);
    d.field("sign", &Gadget::sign);
    d.field("updates", &Gadget::updates);
    d.field("distance", &Gadget::distance);
    d.field("rollRepeated", &Gadget::rollRepeated);
    d.method("Add", &Gadget::Add);
    d.method("Say", &Gadget::Say);
    d.method("ArmLater", &Gadget::ArmLater);
    d.method("Arm", &Gadget::Arm);
    d.method("Countdown", &Gadget::Countdown);
    d.method("SetTimeScale", &Gadget::SetTimeScale);
    d.method("Point", &Gadget::Point);
    d.method("Roll", &Gadget::Roll);
}

// The counters add up over frames, so a press that came and went between two checks still shows.
// fireHeld and moveX are overwritten each frame and tell just the latest state.
void Watcher::update() {
    const engine::VirtualControls& controls = world().controls();
    if (controls.buttonDown("Fire")) ++fireDowns;
    if (controls.buttonUp("Fire")) ++fireUps;
    fireHeld = controls.button("Fire");
    if (fireHeld) ++heldFrames;
    if (controls.keyDown("Escape")) ++escapeDowns;
    moveX = controls.axis("Move X");
}

void Watcher::describe(engine::Describe<Watcher>& d) {
    d.field("fireDowns", &Watcher::fireDowns);
    d.field("fireUps", &Watcher::fireUps);
    d.field("fireHeld", &Watcher::fireHeld);
    d.field("heldFrames", &Watcher::heldFrames);
    d.field("escapeDowns", &Watcher::escapeDowns);
    d.field("moveX", &Watcher::moveX);
}

namespace {

// "Spare Box" comes first but is inactive: lookups must still prefer "Gadget Box".
void buildYard(engine::World& world) {
    auto& spare = world.createObject("Spare Box");
    spare.setTag("Tool");
    // 99 differs from the 0 that the Gadget on "Gadget Box" starts with, so a lookup that lands on
    // the wrong box shows in count.
    spare.addComponent<Gadget>().count = 99;
    spare.setActive(false);

    auto& box = world.createObject("Gadget Box");
    box.setTag("Tool");
    auto& gadget = box.addComponent<Gadget>();

    auto& canvas = world.createObject("Canvas");
    auto& panel = world.createObject("Panel", &canvas);
    auto& title = world.createObject("Title", &panel);
    auto& sign = title.addComponent<Sign>();
    sign.text = "Deer ahead";
    sign.color = {1.0f, 0.5f, 0.0f, 1.0f};
    auto& hidden = world.createObject("Hint", &panel);
    hidden.addComponent<Sign>().text = "hidden hint";
    hidden.setActive(false);
    auto& volume = world.createObject("Volume", &panel);
    volume.addComponent<Dial>();
    // Badge carries two components with a `color` field: a black Tint that draws nothing, added
    // first, and a green Sign that draws. A lookup of the colour that is seen has to pick the
    // Sign, not the first match.
    auto& badge = world.createObject("Badge", &panel);
    badge.addComponent<Tint>();
    auto& badgeSign = badge.addComponent<Sign>();
    badgeSign.text = "Badge";
    badgeSign.color = engine::Color::green();

    // Linked here because Title and its Sign have to exist first. The reference to gadget is held
    // while more objects are created.
    gadget.target = &title;
    gadget.sign = &sign;

    world.createObject("Watcher").addComponent<Watcher>();
    // Two objects share both name and tag, so lookups and counts meet duplicates. "Not Flesh" on
    // the Doe contains "Flesh", so a tag has to match as a whole, and its space makes a script
    // quote it.
    for (const char* name : {"Stag", "Stag"}) world.createObject(name).setTag("Flesh");
    world.createObject("Doe").setTag("Not Flesh");
}

void buildShed(engine::World& world) {
    world.createObject("Shed Door").addComponent<Sign>().text = "Shed";
}

}  // namespace

void registerSandboxScenes(engine::World& world) {
    // The order of these two calls sets the build indices, Yard 0 and Shed 1.
    world.scenes().add({"Yard", {}, [](engine::World& w, const std::shared_ptr<void>&) { buildYard(w); }});
    world.scenes().add({"Shed", {}, [](engine::World& w, const std::shared_ptr<void>&) { buildShed(w); }});
}

scenario::Hooks sandboxHooks(SandboxGame& game) {
    scenario::Hooks hooks;
    // A number outside the range, such as 0 or 4, fills error and leaves the earlier choice as it
    // was.
    hooks.selectMission = [&game](int mission, std::string& error) {
        if (mission < 1 || mission > 3) {
            error = "the sandbox has missions 1 to 3, not " + std::to_string(mission);
            return false;
        }
        game.mission = mission;
        return true;
    };
    hooks.selectedMission = [&game] { return game.mission; };
    // The type matters as well as the number: Lives is an int and Volume a float. Any other key
    // gives no value, which is different from a zero.
    hooks.prefMissingValue = [](std::string_view key) -> std::optional<engine::Value> {
        if (key == "Lives") return engine::Value::fromInt(3);
        if (key == "Volume") return engine::Value::fromFloat(1.0);
        return std::nullopt;
    };
    return hooks;
}

}  // namespace sandbox
