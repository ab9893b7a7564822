#pragma once
// Drawing into a picture in memory: gradients, discs, polygons and thick
// lines with soft edges. Enough for the studio's low-poly ad art.

#include "engine/math/color.h"
#include "engine/ui/picture.h"

#include <glm/vec2.hpp>

#include <initializer_list>
#include <memory>

namespace content {

class PicturePainter {
public:
    explicit PicturePainter(engine::Picture& picture) : picture_(picture) {}

    // Coordinates are fractions of the picture (0,0 top-left, 1,1 bottom-right).
    void verticalGradient(engine::Color top, engine::Color bottom);
    void disc(glm::vec2 centre, float radius, engine::Color color);
    void ellipse(glm::vec2 centre, glm::vec2 radii, engine::Color color);
    void polygon(std::initializer_list<glm::vec2> points, engine::Color color);
    void line(glm::vec2 a, glm::vec2 b, float width, engine::Color color);
    // A ridge line y = base - amplitude * wave(x) filled down to the bottom.
    void hills(float base, float amplitude, float frequency, float phase, engine::Color color);

private:
    void blend(int x, int y, engine::Color color, float coverage);
    glm::vec2 toPixels(glm::vec2 p) const;

    engine::Picture& picture_;
};

}  // namespace content
