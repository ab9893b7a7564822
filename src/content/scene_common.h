#pragma once
// Pieces both scenes share.

namespace engine {
class World;
}

namespace content {

// The ad manager lives across scene loads; a scene that finds none (the
// level opened straight from a script or the command line) makes it.
void ensureAdsManager(engine::World& world);

}  // namespace content
