#pragma once
// What the player sees of the herd from the start: which deer stand within
// sight (no farther than 120 m, and a line from the eye to the deer's body
// meets the deer first), which of those are in the start view's picture, and
// whether one stands on the view's centre line (automatic firing would shoot
// it before the player has done anything). The level surveys once in its
// first frame and logs the nearest deer in view; Survey() looks again.

#include "engine/core/describe.h"

#include <string>

namespace content {

inline constexpr float kSightDistance = 120.0f;

class StartView : public engine::Component {
    DH_COMPONENT(StartView)
public:
    int deerInSight = 0;        // within kSightDistance, unobstructed from the eye
    int deerInView = 0;         // of those, inside the camera's picture
    int deerOnCentreLine = 0;   // the centre ray from the eye meets a deer
    std::string nearestDeer;    // the nearest deer in sight ("" when none)
    float nearestDistance = 0;  // metres from the eye to it
    bool surveyed = false;

    void update() override;
    void Survey();

    static void describe(engine::Describe<StartView>& d);
};

}  // namespace content
