// Ray, sphere and overlap queries.

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/terrain_raycast.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// A sweep that reports contact at (almost) its very start was touching already.
constexpr btScalar kStartFraction = 1e-6f;

// Answers ray, sphere and overlap queries against the colliders as they stand now. Each query
// checks its input, calls sync so that earlier changes count, and collects hits through a callback
// that filters by layer and trigger and turns Bullet objects back into colliders. Rays test
// terrains with a grid walk and find the rest through castIndex_. Sphere casts and overlaps use
// Bullet's own world instead, so they must flush stale boxes first. Hits of the casts end in
// fillHit, while overlaps list colliders only.
struct CastRules {
    LayerMask mask;
    bool hitTriggers;
    bool skipTerrain = false;  // rays walk terrains themselves

    // Triggers pass only when asked for, and terrains only when the caller has not already tested
    // them.
    bool accepts(const PhysicsEntry& e) const {
        if ((e.trigger && !hitTriggers) || (e.terrain && skipTerrain)) return false;
        // The layer as the sync before every cast left it.
        return (mask & layerBit(e.layer)) != 0;
    }
    // The form Bullet's callbacks need. It relies on each object in the world carrying a
    // PhysicsEntry as its user pointer, as attachStandalone and setUpBody set it.
    bool accepts(const btBroadphaseProxy* proxy) const {
        return accepts(*entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
};

// A box, sphere or capsule within `reach` of the cast's start does not count,
// nor does the terrain seen from below.
bool counts(const ColliderBinding& c, const btVector3& origin, btScalar reach, const btVector3& normal) {
    // Column 1 of the basis is the terrain's own up axis in world space, so the test holds for a
    // turned terrain too. For the other shapes reach is 0 for a ray, which rules out a start
    // inside the shape, and the radius for a sweep.
    btTransform shapeToWorld = PhysicsScene::shapeWorldTransform(c);
    if (c.built.type == ColliderType::Terrain) return normal.dot(shapeToWorld.getBasis().getColumn(1)) >= 0;
    return !convexWithin(*c.shape, shapeToWorld, origin, reach);
}

// For a compound Bullet reports the child's index in the triangle field. Simple shapes come
// without info, and the -1 makes resolve fall back to a body's single part.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// A normal is a direction, so only the rotation applies and not the position.
btVector3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Bullet takes the returned fraction as the new end of the search. A rejected hit returns the old
// one, so that things behind it can still be found.
struct NearestRay final : btCollisionWorld::RayResultCallback {
    NearestRay(const btVector3& f, CastRules r) : from(f), rules(r) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        ColliderBinding* c = PhysicsScene::resolve(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
        // The fraction starts at 1, and the test for best lets a first hit at exactly 1 count.
        // After that only a strictly nearer hit replaces it.
        if (!c || (best && r.m_hitFraction >= m_closestHitFraction)) return m_closestHitFraction;
        btVector3 n = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace);
        if (!counts(*c, from, 0, n)) return m_closestHitFraction;
        best = c;
        normal = n;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }

    btVector3 from;
    CastRules rules;
    ColliderBinding* best = nullptr;
    btVector3 normal{0, 0, 0};
};

// Leaves the closest fraction as it was, so Bullet never cuts the ray short. The list may already
// hold the terrain hits that raycastAll put in.
struct EveryRay final : btCollisionWorld::RayResultCallback {
    EveryRay(const btVector3& f, CastRules r, std::vector<RayFound>& out) : from(f), rules(r), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        ColliderBinding* c = PhysicsScene::resolve(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        btVector3 n = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace);
        if (!counts(*c, from, 0, n)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // One hit per collider (a terrain reports each triangle): keep the nearest.
        auto it = std::find_if(found.begin(), found.end(), [c](const RayFound& f) { return f.collider == c; });
        if (it == found.end())
            found.push_back({c, r.m_hitFraction, n});
        else if (r.m_hitFraction < it->fraction)
            *it = {c, r.m_hitFraction, n};
        return m_closestHitFraction;  // keep going to the end of the ray
    }

    btVector3 from;
    CastRules rules;
    std::vector<RayFound>& found;
};

// Works like NearestRay, but also drops contacts at the very start and shapes within the sphere's
// radius of it, so a sphere that begins by touching something can still move away from it.
struct NearestSweep final : btCollisionWorld::ConvexResultCallback {
    NearestSweep(const btVector3& f, btScalar r, CastRules c) : from(f), radius(r), rules(c) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
        ColliderBinding* c = PhysicsScene::resolve(r.m_hitCollisionObject, childIndexOf(r.m_localShapeInfo));
        if (!c || r.m_hitFraction <= kStartFraction || (best && r.m_hitFraction >= m_closestHitFraction))
            return m_closestHitFraction;
        btVector3 n = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace);
        if (!counts(*c, from, radius, n)) return m_closestHitFraction;
        best = c;
        normal = n;
        point = r.m_hitPointLocal;  // Bullet fills it in world space
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }

    btVector3 from;
    btScalar radius;
    CastRules rules;
    ColliderBinding* best = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject& p, CastRules r, std::vector<Collider*>& out) : probe(&p), rules(r), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may pass the probe on either side, and the child index has to come from the other
        // one.
        bool probeFirst = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? b->getCollisionObject() : a->getCollisionObject();
        ColliderBinding* c = PhysicsScene::resolve(other, probeFirst ? indexB : indexA);
        // Bullet also reports pairs that are close but still apart, with a positive distance;
        // those don't overlap. One pair can give several points, hence the search for duplicates.
        if (c && point.getDistance() <= 0 && std::find(found.begin(), found.end(), c->collider) == found.end())
            found.push_back(c->collider);
        return 0;
    }

    const btCollisionObject* probe;
    CastRules rules;
    std::vector<Collider*>& found;
};

// The nearest top-side hit on one terrain, in world terms.
bool rayOnTerrain(const ColliderBinding& t, glm::vec3 origin, glm::vec3 direction, float maxDistance, GridHit& hit) {
    const btTransform& shapeToWorld = t.standalone->getWorldTransform();
    // With no rotation the ray only has to be shifted into grid space, and direction and normal
    // hold as they are.
    if (t.gridUnturned)
        return raycastGrid(*t.heightfield, t.gridCell, origin - toGlm(shapeToWorld.getOrigin()) - t.gridOrigin,
                           direction, maxDistance, hit);
    glm::vec3 o = toGlm(shapeToWorld.invXform(toBt(origin))) - t.gridOrigin;
    // A vector times a basis applies its transpose, which undoes the rotation. The direction keeps
    // its length, so hit.distance is the same in both spaces and only the normal has to be turned
    // back.
    glm::vec3 d = toGlm(toBt(direction) * shapeToWorld.getBasis());
    if (!raycastGrid(*t.heightfield, t.gridCell, o, d, maxDistance, hit)) return false;
    hit.normal = toGlm(shapeToWorld.getBasis() * toBt(hit.normal));
    return true;
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A unit direction and a usable length, or false for a cast that cannot hit anything.
bool prepare(const char* what, glm::vec3 origin, glm::vec3& direction, float& maxDistance) {
    // An infinite distance is allowed and is cut to kMaxCastDistance below; only NaN is refused.
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        log::warning("{}: origin, direction or distance is not a number", what);
        return false;
    }
    float length = glm::length(direction);
    // A zero direction or a distance of zero or less is a plain miss, without a warning. Otherwise
    // (0, 0, 5) becomes (0, 0, 1), which makes distances along the ray real lengths.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return false;
    direction /= length;
    maxDistance = std::min(maxDistance, kMaxCastDistance);
    return true;
}

}  // namespace

// Finds candidates in castIndex_, filters them by the cast's rules, and runs Bullet's exact test
// on each. attachStandalone keeps terrains out of that index, so callers test them separately.
template <typename Cast>
void PhysicsScene::rayTest(const btVector3& from, const btVector3& to, Cast& cast) {
    // What Bullet's own ray test does for each object its broadphase finds.
    const btTransform fromPose(btMatrix3x3::getIdentity(), from), toPose(btMatrix3x3::getIdentity(), to);
    castIndex_.walk(
        from, to, cast.m_closestHitFraction,
        [&](const CastItem& item) { return cast.rules.accepts(*item.entry); },  // needsCollision
        [&](const btCollisionObject& found) {
            auto& object = const_cast<btCollisionObject&>(found);  // Bullet's signatures want it so; nothing changes it
            // A hit at the very start can't be beaten, so the remaining candidates are skipped.
            if (cast.m_closestHitFraction == 0) return;
            btCollisionWorld::rayTestSingle(fromPose, toPose, &object, object.getCollisionShape(),
                                            object.getWorldTransform(), cast);
        });
}

// A part of a simulated body has its answer in host. Otherwise the walk takes the first site with
// a body; bodyEnabled and bodyDisabled keep that field set only while the body is enabled.
RigidBody* PhysicsScene::enabledBodyAbove(const ColliderBinding& c) {
    if (c.host) return c.host->body;
    // What Collider::attachedRigidBody finds, read from the scene's sites
    // rather than by searching every object's components on the way up.
    for (const SceneObject* o = c.object; o; o = o->parent())
        if (const TransformWatch* w = o->transform().watch())
            if (const BodyBinding* b = static_cast<const Site*>(w)->body) return b->body;
    return nullptr;
}

// Distance is in world units and comes from the caller, as the fraction alone doesn't tell how
// long the cast was. A normal of zero length stays zero instead of being divided by zero.
void PhysicsScene::fillHit(const ColliderBinding& c, const btVector3& point, const btVector3& normal, float distance,
                           RaycastHit& hit) {
    hit.collider = c.collider;
    hit.object = c.object;
    hit.root = &c.object->root();
    hit.rigidBody = enabledBodyAbove(c);
    hit.point = toGlm(point);
    btScalar length = normal.length();
    hit.normal = length > 0 ? toGlm(normal / length) : glm::vec3(0.0f);
    hit.distance = distance;
}

// The nearest terrain hit shortens the ray before anything else is tested. With ground at 40 on a
// ray of 100, the rest is searched up to 40, and a crate at fraction 0.5 lies at distance 20. If
// nothing is found there, the ground is the answer.
bool PhysicsScene::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                           RaycastHit& hit) {
    if (!prepare("raycast", origin, direction, maxDistance)) return false;
    sync();
    CastRules rules{mask, hitTriggers};
    // The ground first: everything else is looked for only up to where the ray meets it.
    const ColliderBinding* ground = nullptr;
    GridHit groundHit;
    for (const ColliderBinding* t : terrains_) {
        GridHit g;
        if (rules.accepts(*t) && rayOnTerrain(*t, origin, direction, maxDistance, g)) {
            ground = t;
            groundHit = g;
            // Shortens the search for the following terrains as well, so the last one accepted is
            // the one to report.
            maxDistance = g.distance;
        }
    }
    btVector3 from = toBt(origin);
    // Ground at distance 0 leaves no room for anything nearer, and the ray would have no length.
    if (maxDistance > 0.0f) {
        btVector3 to = toBt(origin + direction * maxDistance);
        rules.skipTerrain = true;
        NearestRay cast(from, rules);
        rayTest(from, to, cast);
        if (cast.best) {
            btScalar f = cast.m_closestHitFraction;
            // maxDistance is the shortened length here and matches the end point, so the fraction
            // gives the true distance.
            fillHit(*cast.best, from.lerp(to, f), cast.normal, f * maxDistance, hit);
            return true;
        }
    }
    if (!ground) return false;
    fillHit(*ground, toBt(origin + direction * groundHit.distance), toBt(groundHit.normal), groundHit.distance, hit);
    return true;
}

// Clears hits first, so a refused cast leaves the list empty and not with old results.
std::size_t PhysicsScene::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                     bool hitTriggers, std::vector<RaycastHit>& hits) {
    hits.clear();
    if (!prepare("raycastAll", origin, direction, maxDistance)) return 0;
    sync();
    CastRules rules{mask, hitTriggers};
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + direction * maxDistance);
    // A scratch list kept between calls to save allocations, holding terrain and other hits on one
    // scale.
    rayScratch_.clear();
    for (ColliderBinding* t : terrains_) {
        GridHit g;
        // The distance becomes a fraction of the whole ray, as Bullet reports it: 25 on a ray of
        // 100 is stored as 0.25.
        if (rules.accepts(*t) && rayOnTerrain(*t, origin, direction, maxDistance, g))
            rayScratch_.push_back({t, g.distance / maxDistance, toBt(g.normal)});
    }
    rules.skipTerrain = true;
    EveryRay cast(from, rules, rayScratch_);
    rayTest(from, to, cast);
    // Nearest first. Equal fractions go by serial, the order in which the bindings were made,
    // because std::sort alone promises no order for ties.
    std::sort(rayScratch_.begin(), rayScratch_.end(), [](const RayFound& a, const RayFound& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial < b.collider->serial;
    });
    for (const RayFound& f : rayScratch_) {
        fillHit(*f.collider, from.lerp(to, f.fraction), f.normal, f.fraction * maxDistance, hits.emplace_back());
    }
    return hits.size();
}

bool PhysicsScene::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, LayerMask mask,
                              bool hitTriggers, RaycastHit& hit) {
    if (std::isnan(radius)) {
        log::warning("sphereCast: radius is not a number");
        return false;
    }
    // A sphere without size is a ray, and this takes the faster path. raycast does its own checks
    // and sync.
    if (radius <= 0.0f) return raycast(origin, direction, maxDistance, mask, hitTriggers, hit);
    if (!prepare("sphereCast", origin, direction, maxDistance)) return false;
    sync();
    // The sweep reads Bullet's broadphase, where moved solid colliders may still have their old
    // boxes.
    flushStaleBoxes();
    btSphereShape sphere(radius);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + direction * maxDistance);
    NearestSweep cast(from, radius, {mask, hitTriggers});
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), cast, 0);
    if (!cast.best) return false;
    // The distance is how far the centre travels, not how far away the contact point is. A sphere
    // of radius 0.5 sent down from 3 above a floor with a limit of 10 stops at fraction 0.25, so
    // the distance is 2.5.
    fillHit(*cast.best, cast.point, cast.normal, cast.m_closestHitFraction * maxDistance, hit);
    return true;
}

// Lists each touching collider once, in no particular order, and empties found even when the input
// is refused.
std::size_t PhysicsScene::overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool hitTriggers,
                                        std::vector<Collider*>& found) {
    found.clear();
    if (!finite(center) || !std::isfinite(radius)) {
        log::warning("overlapSphere: centre or radius is not a number");
        return 0;
    }
    if (radius < 0.0f) return 0;
    sync();
    flushStaleBoxes();
    // A negative radius has already returned; zero is raised to a tenth of a millimetre and so
    // acts as a test of a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Lives only for this call and is never added to the world. contactTest compares it with the
    // objects there, so no later step or cast can meet it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Overlaps query(probe, {mask, hitTriggers}, found);
    world_->contactTest(&probe, query);
    return found.size();
}

}  // namespace engine::detail
