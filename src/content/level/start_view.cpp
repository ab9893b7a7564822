/*
 * Measures once, on the first update, which deer can be seen from the main camera, and logs the
 * result. Survey() gathers the tagged objects, drops those too far off or hidden behind something
 * else, projects the rest onto the screen and fills the counts and the nearest deer's name.
 * update() then looks that name up again to print where the deer stands in the picture. Both take
 * the point to aim at from bodyOf(), so the logged position follows the same rule as the tested
 * one.
 */
#include "content/level/start_view.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/screen.h"

#include <glm/geometric.hpp>

#include <vector>

namespace content {

namespace {

bool isDeer(const engine::SceneObject* o) {
    return o && (o->tag() == "Flesh" || o->tag() == "Not Flesh");
}

// The first thing a ray from `from` meets that is not the player (or its
// camera and weapons): its topmost object, or null.
engine::SceneObject* firstSeen(engine::PhysicsWorld& physics, glm::vec3 from, glm::vec3 direction, float distance,
                               const engine::SceneObject* player, std::vector<engine::RaycastHit>& hits) {
    // Relies on the hits arriving nearest first, and on `player` being a topmost object, since
    // hit.root is compared with it. `hits` is the caller's buffer, cleared here so it can be
    // reused from ray to ray.
    hits.clear();
    physics.raycastAll(from, direction, distance, engine::kAllLayers, hits, false);
    for (const engine::RaycastHit& hit : hits)
        if (hit.root != player) return hit.root;
    return nullptr;
}

// Where a deer's body is: the middle of its own collider.
glm::vec3 bodyOf(engine::SceneObject& deer) {
    if (auto* body = deer.getComponent<engine::Collider>()) return deer.transform().transformPoint(body->center);
    return deer.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void StartView::update() {
    if (surveyed) return;
    Survey();
    if (deerInView > 0) {
        engine::World& w = world();
        const engine::Screen& screen = engine::screenOf(w);
        glm::vec3 pixel{0.0f};
        if (auto* camera = engine::mainCamera(w); camera && !nearestDeer.empty())
            if (auto* deer = w.find(nearestDeer))
                pixel = camera->worldToScreenPoint(
                    bodyOf(*deer), {static_cast<float>(screen.width), static_cast<float>(screen.height)});
        // The windowed smoke test reads this line to know where to look for the deer.
        engine::log::info("start view: {} in sight at {:.1f} m, on screen at {:.0f} {:.0f}", nearestDeer,
                          nearestDistance, pixel.x, static_cast<float>(screen.height) - pixel.y);
    } else {
        engine::log::info("start view: {} deer in sight, none in the picture", deerInSight);
    }
}

void StartView::Survey() {
    // Set before the camera check, so a world without a main camera keeps zero counts and update()
    // does not try again.
    surveyed = true;
    deerInSight = deerInView = deerOnCentreLine = 0;
    nearestDeer.clear();
    nearestDistance = 0.0f;
    engine::World& w = world();
    engine::Camera* camera = engine::mainCamera(w);
    if (!camera) return;
    engine::PhysicsWorld& physics = engine::physicsOf(w);
    // firstSeen() compares topmost objects, so climb from the camera to the top of its hierarchy.
    const engine::SceneObject* player = &camera->object();
    while (player->parent()) player = player->parent();
    glm::vec3 eye = camera->transform().position();
    const engine::Screen& screen = engine::screenOf(w);
    glm::vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};

    std::vector<engine::SceneObject*> herd, more;
    w.findAllWithTag("Flesh", herd);
    w.findAllWithTag("Not Flesh", more);
    herd.insert(herd.end(), more.begin(), more.end());
    std::vector<engine::RaycastHit> hits;
    engine::SceneObject *nearestInView = nullptr, *nearestAny = nullptr;
    float inViewDistance = 0.0f, anyDistance = 0.0f;
    for (engine::SceneObject* deer : herd) {
        glm::vec3 body = bodyOf(*deer);
        float distance = glm::distance(eye, body);
        // The lower limit guards the division by distance in the ray's direction below.
        if (distance > kSightDistance || distance < 1e-3f) continue;
        // The extra 2 m let the ray run on past the body's middle. An obstacle or another deer met
        // first hides this one.
        if (firstSeen(physics, eye, (body - eye) / distance, distance + 2.0f, player, hits) != deer) continue;
        ++deerInSight;
        glm::vec3 p = camera->worldToScreenPoint(body, size);
        // A point behind the camera can still project inside the screen's bounds, hence the test
        // on z.
        bool inPicture = p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x < size.x && p.y < size.y;
        if (inPicture) ++deerInView;
        // Two nearest deer are tracked: with one at 30 m outside the picture and one at 80 m
        // inside it, the 80 m deer is the one named.
        if (inPicture && (!nearestInView || distance < inViewDistance)) {
            nearestInView = deer;
            inViewDistance = distance;
        }
        if (!nearestAny || distance < anyDistance) {
            nearestAny = deer;
            anyDistance = distance;
        }
    }
    // The nearest one in the picture when there is one, else the nearest one at all.
    if (engine::SceneObject* named = nearestInView ? nearestInView : nearestAny) {
        nearestDeer = named->name();
        nearestDistance = nearestInView ? inViewDistance : anyDistance;
    }
    // This ray reaches 400 m, past kSightDistance, so it can count a deer that deerInSight leaves
    // out. The result is 0 or 1.
    if (isDeer(firstSeen(physics, eye, camera->transform().forward(), 400.0f, player, hits))) ++deerOnCentreLine;
}

void StartView::describe(engine::Describe<StartView>& d) {
    d.field("deerInSight", &StartView::deerInSight);
    d.field("deerInView", &StartView::deerInView);
    d.field("deerOnCentreLine", &StartView::deerOnCentreLine);
    d.field("nearestDeer", &StartView::nearestDeer);
    d.field("nearestDistance", &StartView::nearestDistance);
    d.field("surveyed", &StartView::surveyed);
    d.method("Survey", &StartView::Survey);
}

}  // namespace content
