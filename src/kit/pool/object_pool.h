#pragma once
// ObjectPool: copies of templates made once at start and lent out again and
// again, so effects, marks, shells and projectiles cost no allocation in
// play. Entry i copies prefabs[i] poolSizes[i] times; spawn() hands out the
// entry's copies in turn, the oldest first when all are out.

#include "engine/core/describe.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace kit {

class ObjectPool : public engine::Component {
    DH_COMPONENT(ObjectPool)
public:
    std::vector<engine::Ref<engine::SceneObject>> prefabs;  // templates, kept inactive
    std::vector<int> poolSizes;                             // copies per entry

    // Adds an entry for a template; returns its index. Before start, or at any time (it copies then).
    int addEntry(engine::SceneObject& prefab, int size);
    // A copy of entry `index`, placed and made active (re-activated when it was
    // out already, so its components start over). Null for an unknown entry.
    engine::SceneObject* spawn(int index, glm::vec3 position, glm::quat rotation);
    // Hands a copy back: it goes inactive until lent out again.
    static void recycle(engine::SceneObject& copy);
    std::size_t entryCount() const { return prefabs.size(); }
    std::size_t copiesOf(int index) const;

    void start() override;

    static void describe(engine::Describe<ObjectPool>& d);

private:
    struct Entry {
        std::vector<engine::Ref<engine::SceneObject>> copies;
        std::size_t next = 0;
    };
    void fill(std::size_t index);
    std::vector<Entry> entries_;
};

}  // namespace kit
