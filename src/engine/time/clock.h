#pragma once
// The frame clock. Scaled time drives gameplay, delayed calls and routines;
// unscaled time drives what must keep moving while the game is frozen.

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0.0;                // scaled seconds since start
    double unscaledTime = 0.0;        // real seconds since start
    double timeSinceLevelLoad = 0.0;  // scaled seconds since the active scene loaded
    double fixedTime = 0.0;           // scaled time of the last fixed step
    float deltaTime = 0.0f;           // scaled frame time (the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;  // settable; the game shortens it in slow motion
    // The project's fixed step, which slow motion scales from; it never changes at run time.
    static constexpr float configuredFixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.1f;  // longest frame the game simulates
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
