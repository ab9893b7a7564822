#pragma once
// Everything the interface shows, in drawing order: screen overlays, then the
// canvases by sort order with their widgets, then the on-screen controls.
// The renderer calls it once a frame with its painter. It allocates nothing
// once the first frame has sized its buffers.

namespace engine {

class UiPainter;
class World;

void paintInterface(World& world, UiPainter& painter);

}  // namespace engine
