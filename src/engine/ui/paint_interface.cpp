/*
 * Computes one frame per canvas and gives it both to the walk over its objects and to each graphic
 * painted, so placement and text size share one scale. A world without a UiSystem or an
 * InputRouter skips that part.
 */
#include "engine/ui/paint_interface.h"

#include "engine/input/input_router.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_overlay.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace engine {

void paintInterface(World& world, UiPainter& painter) {
    const Screen& screen = screenOf(world);
    if (UiSystem* ui = world.findSystem<UiSystem>()) {
        for (const ScreenOverlay* overlay : ui->overlaysInDrawOrder()) overlay->paint(painter, screen);
        for (Canvas* canvas : ui->canvasesInDrawOrder()) {
            CanvasFrame frame = canvas->frame(screen);
            auto visit = [&](SceneObject& object, const PixelRect& rect) {
                for (const auto& c : object.components()) {
                    if (!c->enabled()) continue;
                    // Components that are no Graphic fail the cast; several graphics on one object
                    // paint in component order, later ones on top.
                    if (auto* graphic = dynamic_cast<const Graphic*>(c.get())) graphic->paint(painter, rect, frame);
                }
            };
            walkInterface(canvas->object(), frame.rect, frame, visit);
        }
    }
    if (const InputRouter* router = world.findSystem<InputRouter>()) router->touchControls().paint(painter);
}

}  // namespace engine
