#pragma once
// The main menu's cross-promotion panel, "PromotionPanel": the studio's other
// games from data/ads.json, one picture at a time, a tap opening its store page.

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

// Put on `mainPanel` (it hides with it, and every panel opened over the main
// one covers it); on the right, clear of the middle and of the bottom banner.
engine::SceneObject& buildPromotionPanel(engine::World& world, engine::SceneObject& mainPanel);

}  // namespace content
