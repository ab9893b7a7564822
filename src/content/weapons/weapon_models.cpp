/*
 * Builds each weapon's mesh from coloured boxes, tubes and balls, and answers questions about it
 * by index. A local Model gathers the parts: every part is coloured, turned and appended to one
 * mesh, which finish() flat-shades and freezes as const. weaponModelMesh() makes all the meshes on
 * its first call and shares them from then on. Muzzle points and lengths are not measured from the
 * meshes but typed into kSpecs, so a change to a model's front or back needs a matching change
 * there.
 */
#include "content/weapons/weapon_models.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>

namespace content {

namespace {
using Color8 = glm::u8vec4;
// Red, green, blue and alpha, 0 to 255. Model::add() gives a whole part one of these, so a second
// colour needs a second part.
constexpr Color8 kGunmetal{52, 55, 60, 255};
constexpr Color8 kBlued{34, 36, 42, 255};
constexpr Color8 kPolymer{26, 27, 29, 255};
constexpr Color8 kWood{128, 80, 42, 255};
constexpr Color8 kDarkWood{92, 56, 30, 255};
constexpr Color8 kSteel{120, 124, 130, 255};
constexpr Color8 kTan{150, 132, 98, 255};
constexpr Color8 kOlive{74, 88, 52, 255};
constexpr Color8 kGlass{60, 110, 140, 255};

// A builder of one model from boxes and tubes, each placed and turned.
class Model {
public:
    void box(glm::vec3 size, glm::vec3 at, Color8 color, glm::vec3 turnDegrees = glm::vec3(0.0f)) {
        engine::Mesh part = engine::makeBox(size);
        add(part, at, color, turnDegrees);
    }
    // A tube along +Z.
    void tube(float radius, float length, glm::vec3 at, Color8 color, int segments = 8,
              glm::vec3 turnDegrees = glm::vec3(0.0f)) {
        engine::Mesh part = engine::makeCylinder(radius, length, segments);
        // The added 90 degrees about x lays the cylinder, made upright along Y, down along +Z. glm
        // applies the x angle first, so this equals laying the tube down and then turning it by
        // `turnDegrees`.
        add(part, at, color, turnDegrees + glm::vec3(90.0f, 0.0f, 0.0f));
    }
    void ball(float radius, glm::vec3 at, Color8 color) {
        engine::Mesh part = engine::makeSphere(radius, 8, 6);
        add(part, at, color, glm::vec3(0.0f));
    }
    // Call once, after the last part. Bounds are recalculated last because they must cover the
    // joined, flat-shaded vertices; the const result can then be shared between objects.
    std::shared_ptr<const engine::Mesh> finish() {
        engine::Mesh flat = engine::flatShaded(mesh_);
        flat.recalculateBounds();
        return std::make_shared<const engine::Mesh>(std::move(flat));
    }

private:
    // Turns the part about its own origin before appendMesh() shifts it by `at`, so `at` is always
    // in the model's frame and is not affected by the turn. Normals take the same rotation; as
    // there is no scaling, they keep their length.
    void add(engine::Mesh& part, glm::vec3 at, Color8 color, glm::vec3 turnDegrees) {
        part.setColor(color);
        glm::quat turn = glm::quat(glm::radians(turnDegrees));
        for (engine::Vertex& v : part.vertices) {
            v.position = turn * v.position;
            v.normal = turn * v.normal;
        }
        engine::appendMesh(mesh_, part, at);
    }
    engine::Mesh mesh_;
};

// The slide is 0.2 long and centred at z 0.07, so it ends at 0.17; the muzzle point in kSpecs lies
// just ahead of it, at 0.175.
std::shared_ptr<const engine::Mesh> pistol() {
    Model m;
    m.box({0.032f, 0.034f, 0.2f}, {0.0f, 0.05f, 0.07f}, kSteel);                               // slide
    m.box({0.03f, 0.02f, 0.17f}, {0.0f, 0.025f, 0.06f}, kGunmetal);                            // frame
    m.box({0.03f, 0.11f, 0.045f}, {0.0f, -0.035f, -0.005f}, kDarkWood, {-12.0f, 0.0f, 0.0f});  // grip
    m.box({0.006f, 0.03f, 0.04f}, {0.0f, 0.0f, 0.04f}, kGunmetal);                             // trigger guard
    m.box({0.008f, 0.01f, 0.01f}, {0.0f, 0.072f, 0.16f}, kBlued);                              // front sight
    m.box({0.02f, 0.01f, 0.01f}, {0.0f, 0.072f, -0.01f}, kBlued);                              // rear sight
    m.box({0.012f, 0.02f, 0.014f}, {0.0f, 0.06f, -0.035f}, kBlued);                            // hammer
    return m.finish();
}

std::shared_ptr<const engine::Mesh> shotgun() {
    Model m;
    // Centre 0.38 plus half the length, 0.31, puts the barrel's end at z 0.69, the muzzle z in
    // kSpecs. The same sum holds for the barrels of the SMG, the AK47 and the sniper rifle.
    m.tube(0.014f, 0.62f, {0.0f, 0.045f, 0.38f}, kBlued);                                // barrel
    m.tube(0.012f, 0.5f, {0.0f, 0.015f, 0.33f}, kGunmetal);                              // magazine tube
    m.box({0.05f, 0.04f, 0.18f}, {0.0f, 0.02f, 0.3f}, kWood);                            // pump
    m.box({0.05f, 0.07f, 0.2f}, {0.0f, 0.035f, 0.02f}, kGunmetal);                       // receiver
    m.box({0.04f, 0.09f, 0.3f}, {0.0f, -0.01f, -0.24f}, kWood, {8.0f, 0.0f, 0.0f});      // stock
    m.box({0.032f, 0.08f, 0.04f}, {0.0f, -0.04f, -0.06f}, kWood, {-18.0f, 0.0f, 0.0f});  // grip
    m.box({0.008f, 0.008f, 0.008f}, {0.0f, 0.064f, 0.68f}, kSteel);                      // bead
    return m.finish();
}

std::shared_ptr<const engine::Mesh> smg() {
    Model m;
    m.box({0.045f, 0.055f, 0.3f}, {0.0f, 0.04f, 0.08f}, kPolymer);                          // receiver
    m.tube(0.012f, 0.1f, {0.0f, 0.045f, 0.27f}, kBlued);                                    // barrel
    m.box({0.05f, 0.045f, 0.12f}, {0.0f, 0.01f, 0.19f}, kPolymer);                          // handguard
    m.box({0.026f, 0.13f, 0.035f}, {0.0f, -0.05f, 0.1f}, kBlued, {12.0f, 0.0f, 0.0f});      // straight magazine
    m.box({0.03f, 0.09f, 0.04f}, {0.0f, -0.035f, -0.02f}, kPolymer, {-15.0f, 0.0f, 0.0f});  // grip
    m.box({0.012f, 0.06f, 0.2f}, {0.0f, 0.03f, -0.17f}, kGunmetal);                         // folding stock
    m.tube(0.016f, 0.03f, {0.0f, 0.085f, 0.2f}, kGunmetal);                                 // front sight ring
    m.box({0.03f, 0.02f, 0.03f}, {0.0f, 0.08f, -0.04f}, kGunmetal);                         // rear drum sight
    return m.finish();
}

std::shared_ptr<const engine::Mesh> ak47() {
    Model m;
    m.box({0.045f, 0.06f, 0.3f}, {0.0f, 0.04f, 0.08f}, kGunmetal);  // receiver
    m.tube(0.011f, 0.32f, {0.0f, 0.05f, 0.4f}, kBlued);             // barrel
    m.box({0.05f, 0.05f, 0.2f}, {0.0f, 0.035f, 0.3f}, kWood);       // handguard
    m.tube(0.009f, 0.22f, {0.0f, 0.075f, 0.3f}, kGunmetal);         // gas tube
    // The curved magazine: four segments, each tipped further forward.
    for (int i = 0; i < 4; ++i) {
        float t = static_cast<float>(i);
        // Height falls evenly while z grows with the square of t, which bends the row into a
        // curve. From first to last segment y goes -0.01, -0.052, -0.094, -0.136, z goes 0.13,
        // 0.142, 0.178, 0.238 and the tilt goes from -10 to -37 degrees. The step of 0.042 is less
        // than the 0.05 height, so neighbours overlap and leave no gaps.
        m.box({0.026f, 0.05f, 0.045f}, {0.0f, -0.01f - 0.042f * t, 0.13f + 0.012f * t * t}, kBlued,
              {-10.0f - 9.0f * t, 0.0f, 0.0f});
    }
    m.box({0.03f, 0.09f, 0.04f}, {0.0f, -0.035f, -0.03f}, kDarkWood, {-15.0f, 0.0f, 0.0f});  // grip
    m.box({0.04f, 0.08f, 0.28f}, {0.0f, 0.0f, -0.22f}, kWood, {10.0f, 0.0f, 0.0f});          // stock
    m.box({0.008f, 0.03f, 0.01f}, {0.0f, 0.075f, 0.52f}, kGunmetal);                         // front sight post
    return m.finish();
}

std::shared_ptr<const engine::Mesh> m4() {
    Model m;
    m.box({0.045f, 0.06f, 0.26f}, {0.0f, 0.04f, 0.06f}, kTan);                              // receiver
    m.box({0.05f, 0.055f, 0.2f}, {0.0f, 0.04f, 0.29f}, kPolymer);                           // rail handguard
    m.tube(0.01f, 0.18f, {0.0f, 0.045f, 0.46f}, kBlued);                                    // barrel
    // The foremost part, ending at 0.56 + 0.02 = 0.58. The muzzle point is therefore taken from
    // here and not from the barrel, which stops at 0.55.
    m.box({0.018f, 0.018f, 0.04f}, {0.0f, 0.04f, 0.56f}, kBlued);                           // flash hider
    m.box({0.028f, 0.12f, 0.04f}, {0.0f, -0.04f, 0.1f}, kPolymer, {-6.0f, 0.0f, 0.0f});     // magazine
    m.box({0.03f, 0.09f, 0.04f}, {0.0f, -0.035f, -0.03f}, kPolymer, {-18.0f, 0.0f, 0.0f});  // grip
    m.box({0.04f, 0.07f, 0.2f}, {0.0f, 0.025f, -0.2f}, kPolymer);                           // stock
    m.box({0.02f, 0.035f, 0.05f}, {0.0f, 0.09f, 0.02f}, kPolymer);                          // carry handle sight
    m.box({0.012f, 0.04f, 0.012f}, {0.0f, 0.085f, 0.37f}, kPolymer);                        // front sight
    return m.finish();
}

std::shared_ptr<const engine::Mesh> sniper() {
    Model m;
    m.tube(0.012f, 0.6f, {0.0f, 0.05f, 0.42f}, kBlued);                                   // long barrel
    m.box({0.05f, 0.06f, 0.3f}, {0.0f, 0.025f, 0.15f}, kOlive);                           // fore-end
    m.box({0.045f, 0.05f, 0.18f}, {0.0f, 0.05f, 0.0f}, kGunmetal);                        // action
    m.box({0.05f, 0.1f, 0.34f}, {0.0f, -0.005f, -0.25f}, kOlive, {6.0f, 0.0f, 0.0f});     // stock
    m.box({0.032f, 0.08f, 0.04f}, {0.0f, -0.03f, -0.08f}, kOlive, {-20.0f, 0.0f, 0.0f});  // grip
    // The scope's tubes use 10 sides instead of the default 8, for a rounder outline.
    m.tube(0.022f, 0.3f, {0.0f, 0.11f, 0.02f}, kPolymer, 10);                             // scope tube
    m.tube(0.03f, 0.06f, {0.0f, 0.11f, 0.18f}, kPolymer, 10);                             // objective bell
    m.tube(0.026f, 0.05f, {0.0f, 0.11f, -0.13f}, kPolymer, 10);                           // eyepiece
    // The bell ends at z 0.21 and this thin disc reaches 0.213, so the glass stands just in front
    // instead of sharing a plane with the bell's end. Its smaller radius, 0.024 against 0.03,
    // leaves a dark rim.
    m.tube(0.024f, 0.004f, {0.0f, 0.11f, 0.211f}, kGlass, 10);                            // lens
    m.box({0.012f, 0.03f, 0.014f}, {0.0f, 0.08f, 0.08f}, kGunmetal);                      // mounts
    m.box({0.012f, 0.03f, 0.014f}, {0.0f, 0.08f, -0.06f}, kGunmetal);
    // The handle reaches out to x 0.055 and the ball below begins at 0.05, so the two join.
    m.box({0.05f, 0.012f, 0.012f}, {0.03f, 0.06f, -0.04f}, kSteel);  // bolt handle
    m.ball(0.01f, {0.06f, 0.06f, -0.04f}, kSteel);
    return m.finish();
}

std::shared_ptr<const engine::Mesh> grenade() {
    Model m;
    m.ball(0.034f, {0.0f, 0.0f, 0.0f}, kOlive);  // body
    // The frag grid: raised bands round the body.
    for (int i = 0; i < 3; ++i)
        m.tube(0.0345f, 0.006f, {0.0f, 0.0f, -0.018f + 0.018f * static_cast<float>(i)}, kOlive, 10);
    // The -90 cancels the 90 that tube() adds, so this cylinder stays upright. It is 0.022 tall
    // about y 0.04 and so ends at 0.051, close to the 0.05 that kSpecs gives as the muzzle height.
    m.tube(0.014f, 0.022f, {0.0f, 0.04f, 0.0f}, kGunmetal, 8, {-90.0f, 0.0f, 0.0f});      // fuse head
    m.box({0.012f, 0.06f, 0.01f}, {0.0f, 0.02f, -0.035f}, kSteel, {-15.0f, 0.0f, 0.0f});  // spoon
    // Turning by 90 about y swings the tube's axis from Z to X, so the ring faces sideways.
    m.tube(0.009f, 0.003f, {0.016f, 0.048f, 0.0f}, kSteel, 8, {0.0f, 90.0f, 0.0f});       // pin ring
    return m.finish();
}

// Both values are in the model's own frame and units, before any scaling of the object that draws
// it.
struct Spec {
    glm::vec3 muzzle;
    float length;
};
// Rows follow the same order as the mesh list in weaponModelMesh(). A row too many does not
// compile, but a missing one is silently filled with zeros, so add to both lists whenever
// kWeaponModelCount grows.
constexpr std::array<Spec, kWeaponModelCount> kSpecs = {{
    {{0.0f, 0.05f, 0.175f}, 0.26f},
    {{0.0f, 0.045f, 0.69f}, 1.05f},
    {{0.0f, 0.045f, 0.32f}, 0.6f},
    {{0.0f, 0.05f, 0.56f}, 0.92f},
    {{0.0f, 0.04f, 0.58f}, 0.88f},
    {{0.0f, 0.05f, 0.72f}, 1.16f},
    {{0.0f, 0.05f, 0.0f}, 0.08f},
}};
}  // namespace

std::shared_ptr<const engine::Mesh> weaponModelMesh(int index) {
    // Built on the first call, whatever the index, and kept until the program ends. C++ runs this
    // initialiser once even if several threads arrive together.
    static const std::array<std::shared_ptr<const engine::Mesh>, kWeaponModelCount> meshes = {
        pistol(), shotgun(), smg(), ak47(), m4(), sniper(), grenade(),
    };
    // Checked before the cast below, which would turn a negative index into a huge one.
    if (index < 0 || index >= kWeaponModelCount) return nullptr;
    return meshes[static_cast<std::size_t>(index)];
}

// An index out of range gives the origin, which cannot be told from a real point, so check the
// index first where that matters.
glm::vec3 weaponMuzzlePoint(int index) {
    if (index < 0 || index >= kWeaponModelCount) return glm::vec3(0.0f);
    return kSpecs[static_cast<std::size_t>(index)].muzzle;
}

// Gives 0 for an index out of range; a caller that divides by the length has to rule that out.
float weaponModelLength(int index) {
    if (index < 0 || index >= kWeaponModelCount) return 0.0f;
    return kSpecs[static_cast<std::size_t>(index)].length;
}

engine::SceneObject* buildWeaponModel(engine::World& world, int index, engine::SceneObject& parent) {
    std::shared_ptr<const engine::Mesh> mesh = weaponModelMesh(index);
    // Leaves before anything is created, so a bad index adds no empty object to the scene.
    if (!mesh) return nullptr;
    engine::SceneObject& model = world.createObject("weaponMesh", &parent);
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    // Only this local reference is moved; the static list keeps its own, so the mesh outlives the
    // object.
    renderer.mesh = std::move(mesh);
    return &model;
}

}  // namespace content
