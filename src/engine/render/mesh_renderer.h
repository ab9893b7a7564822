#pragma once
// Draws a mesh at its object's place in one colour: the renderer's "_Color"
// times its "_TintColor" (both white unless set), times the mesh's vertex
// colours. Other named colours ("_EmissionColor"...) are kept and read back
// but do not change the picture.
//
// Renderers that share a mesh, a shading and a layer are drawn together, in
// one instanced draw call, whatever their colours and places (see BatchSet),
// so a forest of one tree mesh costs one draw call per mesh. Share the mesh
// (the same shared_ptr) to be batched.
//
// Far away a simpler `farMesh` may stand in: beyond `farDistance` metres from
// the camera the renderer draws that instead (a forest's far trees, the far
// parts of the ground). Beyond `drawDistance` it is not drawn at all (small
// things deep in the fog); 0 draws it as far as the camera sees.

#include "engine/core/describe.h"
#include "engine/math/color.h"
#include "engine/render/mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Batch;

enum class Shading {
    Lit,          // lights, sky light and fog
    Unlit,        // its colour as it is, with fog
    Transparent,  // unlit, blended by alpha, drawn after the solid things
    Additive,     // unlit, added to what is behind (flashes, glows)
    Ground,       // lit, with a fine speckled pattern close to the camera (the ground)
};

// Where a renderer sits in the batch set. A copied renderer starts unplaced.
struct BatchLink {
    Batch* batch = nullptr;
    std::uint32_t index = 0;  // in the batch's members and instances
    std::int32_t registryIndex = -1;
    std::uint64_t stamp = 0;  // transform change stamp last written

    BatchLink() = default;
    BatchLink(const BatchLink&) {}
    BatchLink& operator=(const BatchLink&) { return *this; }
};

class MeshRenderer : public Component {
    DH_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Mesh> farMesh;  // null: `mesh` at every distance
    float farDistance = 100.0f;
    float drawDistance = 0.0f;
    Shading shading = Shading::Lit;
    Color color = Color::white();      // "_Color"
    Color tintColor = Color::white();  // "_TintColor"

    // Colour properties by name; a name never set reads as white.
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color value);
    bool hasColor(std::string_view property) const;

    Color drawColor() const {
        return {color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a};
    }

    bool drawsSomething() const override { return true; }
    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<MeshRenderer>& d);

private:
    friend class BatchSet;
    std::vector<std::pair<std::string, Color>> otherColors_;
    BatchLink link_;
};

}  // namespace engine
