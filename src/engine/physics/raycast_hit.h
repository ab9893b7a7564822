#pragma once
// What a cast found. The pointers stay valid until the end of the frame
// (destruction is deferred), so a hit is read and acted on straight away.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;   // the collider's object
    SceneObject* root = nullptr;     // top of that object's hierarchy
    RigidBody* rigidBody = nullptr;  // the collider's attached body, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing the caster
    float distance = 0.0f;   // along the cast; for sphere casts, how far the centre travelled
};

}  // namespace engine
