#pragma once
// What the scenario runner's click, slide and toggle do: the same touches a
// player makes, posted to the input router at the widget's place on the
// screen; they take effect in the next frame's dispatch. Each returns false
// with the reason in `error`, posting nothing, when a player could not do it
// either: no such widget, inactive, disabled, not interactable, off-screen or
// covered by something else.

#include <string>

namespace engine {

class SceneObject;
class World;

bool tapWidget(World& world, SceneObject& object, std::string& error);
bool slideWidget(World& world, SceneObject& object, float value, std::string& error);
bool toggleWidget(World& world, SceneObject& object, std::string& error);

}  // namespace engine
