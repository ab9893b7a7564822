#pragma once
// Fruit hanging in a tree: a hit knocks it loose and it falls on its rigid
// body (held still until then).

#include "engine/core/describe.h"

namespace kit {

class FallingFruit : public engine::Component {
    DH_COMPONENT(FallingFruit)
public:
    bool fallen = false;

    void ApplyDamage(float damage);
    void start() override;

    static void describe(engine::Describe<FallingFruit>& d);
};

}  // namespace kit
