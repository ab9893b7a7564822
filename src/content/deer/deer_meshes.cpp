/*
 * Builds the deer's meshes from capsules, spheres, cones, boxes and cylinders. Each part function
 * places shapes in its joint's frame through piece, which also facets and colours them, and joins
 * them with add. makeParts runs these functions once per palette, and the constructor keeps the
 * results as shared const meshes. Joints sit at the origin of their part, so turning a part's
 * object bends it at the joint.
 */
#include "content/deer/deer_meshes.h"

#include "content/deer/deer_shape.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/procedural_mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

namespace {
using engine::Color;
using engine::Mesh;
namespace shape = deer_shape;

// The two palettes below fill these by position, so reordering the fields would swap colours
// without any compile error.
struct Palette {
    Color coat, back, belly, rump, legs, hoof, muzzle, nose, eye;
};
constexpr Palette kBrown{{0.50f, 0.33f, 0.18f, 1}, {0.40f, 0.26f, 0.14f, 1}, {0.88f, 0.80f, 0.66f, 1},
                         {0.94f, 0.91f, 0.85f, 1}, {0.42f, 0.29f, 0.17f, 1}, {0.10f, 0.08f, 0.07f, 1},
                         {0.20f, 0.15f, 0.11f, 1}, {0.04f, 0.04f, 0.04f, 1}, {0.03f, 0.03f, 0.03f, 1}};
constexpr Palette kWhite{{0.91f, 0.89f, 0.85f, 1}, {0.84f, 0.82f, 0.78f, 1}, {0.97f, 0.96f, 0.94f, 1},
                         {0.97f, 0.96f, 0.94f, 1}, {0.86f, 0.84f, 0.80f, 1}, {0.28f, 0.24f, 0.22f, 1},
                         {0.72f, 0.60f, 0.58f, 1}, {0.36f, 0.25f, 0.25f, 1}, {0.16f, 0.05f, 0.05f, 1}};
// One colour for both coats, which is why a single antler mesh is enough.
constexpr Color kAntler{0.82f, 0.75f, 0.60f, 1};

// Clamped before scaling so a value outside 0 to 1 cannot wrap round in the byte. 0.5 gives 127.5,
// which rounds to 128.
glm::u8vec4 bytes(Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Scale applies first, then rotation, then translation, so the scale is along the shape's own axes
// before it is turned.
glm::mat4 place(glm::vec3 at, glm::vec3 eulerDegrees = {}, glm::vec3 scale = {1, 1, 1}) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::eulerToQuat(eulerDegrees));
    return glm::scale(m, scale);
}

// A procedural shape moved into its joint's frame, faceted, and coloured facet
// by facet from where the facet faces and sits.
using FacetColor = std::function<Color(glm::vec3 normal, glm::vec3 position)>;

Mesh piece(const Mesh& shape, const glm::mat4& placement, const FacetColor& color) {
    // Uneven scales such as {0.8, 1, 1} would tilt normals if they were moved like positions; the
    // inverse transpose keeps them square to the surface. No scale may be zero, or the inverse
    // does not exist.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
    // Works on a copy, so one source shape can be placed many times, as the antler beam is.
    Mesh moved = shape;
    for (engine::Vertex& v : moved.vertices) {
        v.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normals * v.normal);
    }
    Mesh flat = engine::flatShaded(moved);
    // Relies on flat shading giving each triangle three vertices of its own. The colour function
    // sees the facet's normal and centre in the joint's frame, after placement.
    for (std::size_t i = 0; i + 2 < flat.vertices.size(); i += 3) {
        const glm::vec3 centre =
            (flat.vertices[i].position + flat.vertices[i + 1].position + flat.vertices[i + 2].position) / 3.0f;
        const glm::u8vec4 c = bytes(color(flat.vertices[i].normal, centre));
        for (std::size_t k = 0; k < 3; ++k) flat.vertices[i + k].color = c;
    }
    flat.recalculateBounds();
    return flat;
}

Mesh piece(const Mesh& shape, const glm::mat4& placement, Color color) {
    return piece(shape, placement, [color](glm::vec3, glm::vec3) { return color; });
}

// No offset is needed, as piece has already put the part in the joint's frame.
void add(Mesh& into, const Mesh& part) {
    engine::appendMesh(into, part, glm::vec3(0.0f));
}

std::shared_ptr<const Mesh> share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

Mesh torso(const Palette& p) {
    Mesh capsule = engine::makeCapsule(shape::kTorsoRadius, shape::kTorsoLength, 10, 3);
    // Deeper in the chest than in the flank: the capsule's lower half drops
    // towards the front (its +y becomes the deer's +z once laid down).
    for (engine::Vertex& v : capsule.vertices) {
        // 0 over the rear half, rising to 1 at 0.45 of the length. A vertex at 0.225 of the length
        // gets 0.5, so its depth grows by 1.15.
        const float front = std::clamp(v.position.y / (shape::kTorsoLength * 0.45f), 0.0f, 1.0f);
        // The quarter turn about x below sends +z to down, so this deepens the chest and leaves
        // the back alone.
        if (v.position.z > 0.0f) v.position.z *= 1.0f + 0.3f * front;
    }
    return piece(capsule, place({}, {90, 0, 0}, {0.8f, 1.0f, 1.0f}), [&p](glm::vec3 n, glm::vec3 at) {
        // Tested first, so a facet low on the hindquarters that faces both back and down becomes
        // rump, not belly.
        if (at.z < -0.55f && n.z < -0.3f && at.y < 0.15f) return p.rump;
        if (n.y < -0.2f) return p.belly;
        if (n.y > 0.8f) return p.back;
        return p.coat;
    });
}

Mesh neck(const Palette& p) {
    // Longer than the neck itself so that its ends sink into body and head and no gap opens as the
    // joints turn. The centre sits 0.04 below the middle, which puts more of the overlap at the
    // body.
    const Mesh capsule = engine::makeCapsule(0.12f, shape::kNeckLength + 0.16f, 8, 2);
    return piece(capsule, place({0, shape::kNeckLength * 0.5f - 0.04f, 0}, {}, {0.8f, 1, 1}),
                 [&p](glm::vec3 n, glm::vec3 at) {
                     // The pale throat patch under the jaw.
                     if (n.z > 0.5f && at.y > shape::kNeckLength * 0.6f) return p.belly;
                     return p.coat;
                 });
}

Mesh head(const Palette& p) {
    // The quarter turn lays the capsule along +z, the way the deer faces; muzzle and nose follow
    // further out on the same axis.
    Mesh m = piece(engine::makeCapsule(0.12f, 0.42f, 8, 2), place({0, 0, 0.08f}, {90, 0, 0}, {0.8f, 1, 1}), p.coat);
    add(m, piece(engine::makeCapsule(0.075f, 0.24f, 8, 2), place({0, -0.035f, 0.28f}, {90, 0, 0}), p.muzzle));
    add(m, piece(engine::makeSphere(0.04f, 8, 4), place({0, -0.01f, 0.4f}), p.nose));
    // Mirrors eye and ear across x. The ear's roll has to change sign too, or both ears would lean
    // the same way.
    for (float side : {-1.0f, 1.0f}) {
        add(m, piece(engine::makeSphere(0.026f, 6, 4), place({side * 0.085f, 0.04f, 0.13f}), p.eye));
        // Ears stand up and out, turned a little back.
        add(m, piece(engine::makeCone(0.05f, 0.2f, 6),
                     place({side * 0.07f, 0.08f, -0.04f}, {-15, 0, -side * 40}, {1, 1, 0.5f}), p.coat));
    }
    return m;
}

Mesh tail(const Palette& p) {
    return piece(engine::makeCone(0.07f, 0.2f, 6), place({}, {}, {1, 1, 0.6f}), [&p](glm::vec3 n, glm::vec3) {
        // Judged in the tail's own frame, before the joint's rest pitch turns it.
        return n.z > 0.2f ? p.coat : p.rump;  // brown on top, the white flag beneath
    });
}

Mesh upperLeg(const Palette& p, float radius) {
    // The extra 0.12 overlaps hip and knee, and the centre is raised by 0.02 so that more of it
    // goes into the body.
    const float length = shape::kUpperLegLength + 0.12f;
    return piece(engine::makeCapsule(radius, length, 8, 2), place({0, -shape::kUpperLegLength * 0.5f + 0.02f, 0}),
                 p.coat);
}

Mesh lowerLeg(const Palette& p) {
    // The shank's centre is lifted by half of this so its lower end finishes inside the hoof. The
    // hoof box reaches down to exactly -kLowerLegLength, so the sole stays where the leg length
    // says it is.
    const float hoofHeight = 0.07f;
    Mesh m = piece(engine::makeCapsule(0.04f, shape::kLowerLegLength, 6, 2),
                   place({0, -(shape::kLowerLegLength - hoofHeight) * 0.5f, 0}), p.legs);
    add(m, piece(engine::makeBox({0.07f, hoofHeight, 0.1f}),
                 place({0, -shape::kLowerLegLength + hoofHeight * 0.5f, 0.015f}), p.hoof));
    return m;
}

Mesh antlers() {
    Mesh m;
    // Both cylinders are one unit long, so the y scale in each placement below is the finished
    // length.
    const Mesh beam = engine::makeCylinder(0.022f, 1.0f, 6);
    const Mesh tine = engine::makeCylinder(0.015f, 1.0f, 5);
    for (float side : {-1.0f, 1.0f}) {
        // A main beam sweeping up, out and back, curling forward at the top,
        // with three tines rising from it: a ten-pointer reads at a distance.
        const glm::mat4 base = place({side * 0.05f, 0, 0}, {-25, 0, -side * 30});
        add(m, piece(beam, base * place({0, 0.2f, 0}, {}, {1, 0.4f, 1}), kAntler));
        // Starts at 0.38 on a beam 0.4 long, and the small overlap hides the bend.
        const glm::mat4 upper = base * place({0, 0.38f, 0}, {55, 0, 0});
        add(m, piece(beam, upper * place({0, 0.13f, 0}, {}, {1, 0.26f, 1}), kAntler));
        for (int i = 0; i < 3; ++i) {
            // Gives 0.12, 0.23 and 0.34, all short of the lower beam's end at 0.4.
            const float along = 0.12f + 0.11f * static_cast<float>(i);
            const glm::mat4 root = base * place({0, along, 0}, {40, 0, side * 12});
            add(m, piece(tine, root * place({0, 0.08f, 0}, {}, {1, 0.16f, 1}), kAntler));
        }
    }
    return m;
}

// Front and hind upper legs differ in thickness; all four legs share one lower-leg mesh.
DeerPartMeshes makeParts(const Palette& p) {
    DeerPartMeshes parts;
    parts.torso = share(torso(p));
    parts.neck = share(neck(p));
    parts.head = share(head(p));
    parts.tail = share(tail(p));
    parts.frontUpperLeg = share(upperLeg(p, 0.065f));
    parts.hindUpperLeg = share(upperLeg(p, 0.085f));
    parts.lowerLeg = share(lowerLeg(p));
    return parts;
}
}  // namespace

// The coats must be listed in DeerCoat order, because parts() indexes by the enum value. The
// namespace on antlers() is needed: inside the constructor the bare name would find the member
// function.
DeerMeshes::DeerMeshes() : coats_{makeParts(kBrown), makeParts(kWhite)}, antlers_(share(content::antlers())) {}

}  // namespace content
