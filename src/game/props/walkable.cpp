/*
 * Walks a navigation agent through a list of targets by counting trigger hits. onTriggerEnter only
 * records a hit; update turns the count into an entry, and headFor hands that entry's position to
 * the agent.
 */
#include "game/props/walkable.h"

#include "engine/physics/collider.h"

namespace game {

void Walkable::awake() {
    agent = object().getComponent<engine::NavMeshAgent>();
}

void Walkable::start() {
    headFor(0);
}

void Walkable::headFor(int entry) {
    // The destination is set again only when it changes: the agent keeps it.
    if (entry == heading_) return;
    auto* a = agent.get();
    if (!a || entry < 0 || entry >= static_cast<int>(targetArray.size())) return;
    auto* point = targetArray[static_cast<std::size_t>(entry)].get();
    if (!point) return;
    // Recorded only after the checks, so an entry refused for want of an agent or a target does
    // not count as the current heading.
    heading_ = entry;
    a->setDestination(point->transform().position());
}

void Walkable::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Target")) return;
    isTrig = true;
    ++counter;
}

void Walkable::update() {
    if (!isTrig) return;
    if (counter == 1)
        headFor(1);
    else if (counter == 2)
        headFor(2);
    else if (counter == 3) {
        // Zero matches no branch, so the walker keeps heading for entry 3 until the next hit makes
        // the count 1.
        counter = 0;
        headFor(3);
    }
}

void Walkable::describe(engine::Describe<Walkable>& d) {
    d.field("isTrig", &Walkable::isTrig);
    d.field("counter", &Walkable::counter);
    d.field("agent", &Walkable::agent);
    d.field("wayPoint", &Walkable::wayPoint);
    d.field("targetArray", &Walkable::targetArray);
    d.field("destinationIndex", &Walkable::heading_);
}

}  // namespace game
