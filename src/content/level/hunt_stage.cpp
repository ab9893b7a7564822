/*
 * Plays a short scripted hunt and then quits the program. One component, kept across level loads,
 * waits for the player to exist and then steps through its actions by the level's clock: start the
 * game, walk forward, show a hit marker, quit. From the first second on it also turns the view to
 * the nearest deer each frame. The flags make each action fire once and not on every frame.
 */
#include "content/level/hunt_stage.h"

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/system/quit.h"
#include "game/player/fps_player.h"
#include "game/progress/extra_work.h"
#include "kit/player/mouse_look.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace content {

namespace {
constexpr float kWalkFrom = 1.0f;  // level seconds
constexpr float kWalkUntil = 2.5f;
constexpr float kPictureAt = 3.2f;
constexpr float kMarkerLead = 0.15f;

class HuntStage : public engine::Component {
    DH_COMPONENT(HuntStage)
public:
    void update() override {
        auto* fps = world().findComponent<game::FPSPlayer>();
        if (!fps) return;
        const auto t = static_cast<float>(time().timeSinceLevelLoad);
        if (!begun_) {
            // Set even when there is no ExtraWork, so the start is tried only once, on the first
            // frame with a player.
            begun_ = true;
            if (auto* manager = world().findComponent<game::ExtraWork>()) manager->PlayFunc();
        }
        engine::VirtualControls& controls = world().controls();
        // The axis is set once and holds until released at 2.5 s. The upper limit keeps a slow
        // load that skips past the window from starting a walk.
        if (t > kWalkFrom && !walking_ && t < kWalkUntil) {
            walking_ = true;
            controls.setAxis("Joystick Move Y", 0.8f);
        }
        if (walking_ && t >= kWalkUntil) {
            walking_ = false;
            controls.setAxis("Joystick Move Y", 0.0f);
        }
        // A hit just before the picture, so the marker shows in it.
        if (t >= kPictureAt - kMarkerLead && !marked_) {
            marked_ = true;
            fps->UpdateHitTime();
        }
        if (t > kWalkFrom) faceNearestDeer();
        // Comes last, so a long frame that jumps past both 3.05 and 3.2 s still marks the hit and
        // turns the view first.
        if (t >= kPictureAt) engine::requestQuit();
    }

    static void describe(engine::Describe<HuntStage>&) {}

private:
    void faceNearestDeer() {
        engine::SceneObject* camera = world().findWithTag("MainCamera");
        auto* look = world().findComponent<kit::MouseLook>();
        if (!camera || !look) return;
        glm::vec3 eye = camera->transform().position();
        world().findAllWithTag("Flesh", herd_);
        float best = std::numeric_limits<float>::max();
        glm::vec3 target{0.0f};
        for (engine::SceneObject* deer : herd_) {
            // Aims 1 m above the deer's position, at the body and not the feet.
            glm::vec3 at = deer->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
            if (float d = glm::length(at - eye); d < best) {
                best = d;
                target = at;
            }
        }
        herd_.clear();
        // No deer was found, so the view stays as it is.
        if (best == std::numeric_limits<float>::max()) return;
        glm::vec3 d = target - eye;
        // Yaw is 0 along +Z and grows towards +X; pitch is positive upwards. For d = (3, -5, 4)
        // the level distance is 5, giving yaw 37 and pitch -45 degrees.
        look->setView(glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))));
    }

    // Scratch list, a member so its memory is reused each frame; it is emptied after use so no
    // deer pointer is kept.
    std::vector<engine::SceneObject*> herd_;
    bool begun_ = false;
    bool walking_ = false;
    bool marked_ = false;
};
}  // namespace

void addHuntStage(engine::World& world) {
    engine::SceneObject& holder = world.createObject("HuntStage");
    world.keepOnLoad(holder);
    // Firing by hand, so the picture shows the fire control too.
    world.prefs().setInt("AutomaticFiringbool", 0);
    holder.addComponent<HuntStage>();
}

}  // namespace content
