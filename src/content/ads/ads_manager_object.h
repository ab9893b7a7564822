#pragma once
// The "AdsManager" object: the manager with the local ad network behind it,
// both set from data/ads.json, the network's mode chosen by the run.

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

// Always a new object: in a reloaded menu it is the duplicate that removes itself.
engine::SceneObject& buildAdsManager(engine::World& world);

}  // namespace content
