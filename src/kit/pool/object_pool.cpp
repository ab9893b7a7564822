/*
 * Copies of each template are made up front as inactive children of the pool's object, then lent
 * by switching them on and returned by switching them off. A copy's active flag is the only record
 * of whether it is free, so anything that deactivates a copy also hands it back. The entries run
 * parallel to the template list and are filled in index order, by start() or by an earlier
 * spawn().
 */
#include "kit/pool/object_pool.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace kit {

int ObjectPool::addEntry(engine::SceneObject& prefab, int size) {
    prefab.setActive(false);
    prefabs.emplace_back(prefab);
    poolSizes.push_back(size);
    // Copies at once only when all earlier entries are filled. With two templates still waiting
    // for start(), a third gives 0 + 1 against 3 and is left for start() too.
    if (entries_.size() + 1 == prefabs.size()) fill(prefabs.size() - 1);
    return static_cast<int>(prefabs.size()) - 1;
}

void ObjectPool::start() {
    // Begins after the entries already filled, so a second call makes no extra copies.
    for (std::size_t i = entries_.size(); i < prefabs.size(); ++i) fill(i);
}

void ObjectPool::fill(std::size_t index) {
    // The entry is made even for a null template, which keeps indices in step; spawn() then finds
    // it empty and returns null.
    if (entries_.size() <= index) entries_.resize(index + 1);
    Entry& entry = entries_[index];
    engine::SceneObject* prefab = prefabs[index].get();
    // A missing size, or one below 1, counts as 1.
    int size = index < poolSizes.size() ? std::max(poolSizes[index], 1) : 1;
    if (!prefab) return;
    entry.copies.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        engine::SceneObject& copy = world().instantiate(*prefab, {}, {}, &object());
        copy.setActive(false);
        entry.copies.emplace_back(copy);
    }
}

engine::SceneObject* ObjectPool::spawn(int index, glm::vec3 position, glm::quat rotation) {
    if (index < 0) return nullptr;
    auto i = static_cast<std::size_t>(index);
    if (i >= entries_.size() && i < prefabs.size()) start();
    if (i >= entries_.size()) return nullptr;
    Entry& entry = entries_[i];
    if (entry.copies.empty()) return nullptr;
    // The first free copy after the last one lent, else the oldest (the next in turn).
    std::size_t count = entry.copies.size();
    // Stands if the search finds no free copy, so a copy still in use is taken back.
    std::size_t pick = entry.next % count;
    for (std::size_t k = 0; k < count; ++k) {
        // With 3 copies and next at 1, the order tried is 1, 2, 0.
        std::size_t at = (entry.next + k) % count;
        engine::SceneObject* candidate = entry.copies[at].get();
        if (candidate && !candidate->activeSelf()) {
            pick = at;
            break;
        }
    }
    // Moved on before the null check, so a lost copy does not hold up the next call.
    entry.next = (pick + 1) % count;
    engine::SceneObject* copy = entry.copies[pick].get();
    if (!copy) return nullptr;
    // Off, placed, then on: a copy still in use gets a fresh enable, and its components wake at
    // the new place.
    copy->setActive(false);
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    copy->setActive(true);
    return copy;
}

void ObjectPool::recycle(engine::SceneObject& copy) {
    copy.setActive(false);
}

std::size_t ObjectPool::copiesOf(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return 0;
    return entries_[static_cast<std::size_t>(index)].copies.size();
}

void ObjectPool::describe(engine::Describe<ObjectPool>& d) {
    d.field("prefabs", &ObjectPool::prefabs);
    d.field("poolSizes", &ObjectPool::poolSizes);
}

}  // namespace kit
