#pragma once
// What a level says about one deer: who it is to the rules (name, tag, the
// layer a body hit lands on), where it stands, whether it carries antlers, and
// its three paths as lists of points.

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace content {

inline constexpr int kBodyLayer = 13;       // a body hit damages the deer
inline constexpr int kHeadLayer = 15;       // a headshot
inline constexpr int kForbiddenLayer = 16;  // a body hit costs the player

enum class DeerPath { Roaming = 0, Flee = 1, Escape = 2 };

enum class DeerCoat {
    Brown,
    White,  // a rare white deer, for animals a level wants told apart at a glance
};
inline constexpr std::size_t kDeerPathCount = 3;

struct DeerBlueprint {
    std::string name = "Deer";
    std::string tag = "Flesh";  // "Not Flesh": an animal that must not be shot
    // With the "Not Flesh" tag: body hits land on the forbidden layer and hurt the player.
    bool punishHit = false;
    bool antlers = true;
    DeerCoat coat = DeerCoat::Brown;
    glm::vec3 position{0.0f};
    float heading = 0.0f;  // degrees about the up axis
    // Roaming, flee, escape; the mover loops each one.
    std::array<std::vector<glm::vec3>, kDeerPathCount> paths;

    bool forbidden() const { return tag == "Not Flesh"; }
    int bodyLayer() const { return forbidden() && punishHit ? kForbiddenLayer : kBodyLayer; }
};

}  // namespace content
