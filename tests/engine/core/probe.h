/*
 * Shared tools for the core tests: a component that logs its hooks to a journal and offers its
 * members by name, and a loop that ticks a world in fixed steps. A test hands the address of its
 * Journal to addComponent, drives the world and compares the entries.
 */
#pragma once
// Test components that write down what the world does to them.

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

#include <string>
#include <vector>

namespace coretest {

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
    DH_COMPONENT(Probe)
public:
    // The journal is borrowed and must outlive the component, so tests declare it before the
    // World. Null turns logging off.
    explicit Probe(Journal* journal = nullptr, std::string label = "p") : journal_(journal), label_(std::move(label)) {}

    int counter = 0;
    float speed = 1.5f;
    std::string note;
    std::vector<int> numbers;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Probe> partner;

    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("late"); }
    void fixedUpdate() override { log("fixed"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }

    void Bump() { ++counter; }
    void Add(int amount) { counter += amount; }
    void Say(std::string text, float value) { note = text + ":" + engine::shortestFloat(value); }

    // Lookups by name, as in field("counter") or send("Bump"), reach only what is registered here.
    static void describe(engine::Describe<Probe>& d) {
        d.field("counter", &Probe::counter);
        d.field("speed", &Probe::speed);
        d.field("note", &Probe::note);
        d.field("numbers", &Probe::numbers);
        d.field("target", &Probe::target);
        d.field("partner", &Probe::partner);
        d.method("Bump", &Probe::Bump);
        d.method("Add", &Probe::Add);
        d.method("Say", &Probe::Say);
    }

private:
    void log(const char* what) {
        // Label "p" and hook "awake" give "p.awake".
        if (journal_) journal_->push_back(label_ + "." + what);
    }
    Journal* journal_;
    std::string label_;
};

// Runs frames of a fixed length.
inline void runFrames(engine::World& world, int frames, float dt = 1.0f / 60.0f) {
    // At the default step, 60 frames make one second.
    for (int i = 0; i < frames; ++i) world.tick(dt);
}

}  // namespace coretest
