/*
 * Stores a renderer's colours by property name and ties its enabled state to the batches. Two
 * names map to public fields, and the others go to a list searched in order. Enabling adds the
 * renderer to the render system's batches; disabling removes it if the world still has that
 * system.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kTintColor = "_TintColor";
}  // namespace

Color MeshRenderer::getColor(std::string_view property) const {
    if (property == kColor) return color;
    if (property == kTintColor) return tintColor;
    for (const auto& [name, value] : otherColors_)
        if (name == property) return value;
    // Use hasColor() to tell a name never set from one set to white.
    return Color::white();
}

void MeshRenderer::setColor(std::string_view property, Color value) {
    if (property == kColor) {
        color = value;
    } else if (property == kTintColor) {
        tintColor = value;
    } else {
        // A name is appended only after the search finds no match, so names stay unique and
        // getColor() can stop at the first hit.
        for (auto& [name, stored] : otherColors_)
            if (name == property) {
                stored = value;
                return;
            }
        otherColors_.emplace_back(std::string(property), value);
    }
}

bool MeshRenderer::hasColor(std::string_view property) const {
    // These two are fields, so they count as present even before anyone sets them.
    if (property == kColor || property == kTintColor) return true;
    for (const auto& entry : otherColors_)
        if (entry.first == property) return true;
    return false;
}

void MeshRenderer::onEnable() {
    renderOf(world()).batches().add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* render = world().findSystem<RenderSystem>()) render->batches().remove(*this);
}

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("shading", &MeshRenderer::shading);
    d.field("farDistance", &MeshRenderer::farDistance);
    d.field("drawDistance", &MeshRenderer::drawDistance);
    d.field("color", &MeshRenderer::color);
    d.field("tintColor", &MeshRenderer::tintColor);
}

}  // namespace engine
