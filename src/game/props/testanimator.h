#pragma once
// A test driver for a state animator: keys A, B and C set its "move" to 1, 2
// and 3 while held; with several held, the last one tested wins.

#include "engine/animation/state_animator.h"
#include "engine/core/describe.h"

namespace game {

class Testanimator : public engine::Component {
    DH_COMPONENT(Testanimator)
public:
    void start() override;
    void update() override;
    static void describe(engine::Describe<Testanimator>& d);

private:
    engine::Ref<engine::StateAnimator> anime;
};

}  // namespace game
