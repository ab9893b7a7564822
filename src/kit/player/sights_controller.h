#pragma once
// The sights controller on the player object: how the zoom control aims
// (hold, toggle or both), whether a reload is under way, and the view's
// field of view, which eases to the weapon's zoomed one while the player
// aims. The player writes `zoomed` each frame; the sights play the sights-up
// and sights-down sounds when it changes, pitched with the time scale.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace kit {

class MouseLook;
class Weapon;

enum class ZoomMode { hold, toggle, both };

class SightsController : public engine::Component {
    DH_COMPONENT(SightsController)
public:
    ZoomMode zoomMode = ZoomMode::both;
    float zoomDelay = 0.4f;  // tap-versus-hold threshold in `both` mode
    bool reloading = false;
    float climbMove = 0.0f;  // the weapon lowers by this while climbing
    bool zoomed = false;     // aiming down the sights (written by the player)
    float defaultFov = 60.0f;
    float fovSpeed = 8.0f;       // share per second the view eases towards its target
    engine::Ref<Weapon> weapon;  // the weapon in hand: its zoomed field of view and look speed
    engine::Ref<engine::Camera> camera;
    engine::Ref<MouseLook> mouseLook;
    engine::Ref<engine::AudioSource> sightsSource;
    engine::Ref<engine::AudioClip> sightsUpSnd;
    engine::Ref<engine::AudioClip> sightsDownSnd;

    // The player's zoom delay for the mode: hold 0, toggle 999, both `zoomDelay`.
    float delayForMode() const;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Describe<SightsController>& d);

private:
    bool wasZoomed_ = false;
};

}  // namespace kit
