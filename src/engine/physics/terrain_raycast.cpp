#include "engine/physics/terrain_raycast.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEdge = 1e-5f;  // lets a ray along a cell edge still meet its triangles

// Clips [t0, t1] to where origin + t * direction lies between lo and hi on one axis.
bool clip(float origin, float direction, float lo, float hi, float& t0, float& t1) {
    if (direction == 0.0f) return origin >= lo && origin <= hi;
    float a = (lo - origin) / direction;
    float b = (hi - origin) / direction;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

// One triangle of the cell with corner (x0, z0), as the plane
// y = base + gx * (x - x0) + gz * (z - z0) over the half of the cell where
// (u + v <= 1) == lowerHalf.
bool hitHalf(float base, float gx, float gz, float x0, float z0, bool lowerHalf, glm::vec3 cell, glm::vec3 o,
             glm::vec3 d, float tMin, float tMax, GridHit& hit) {
    float facing = d.y - gx * d.x - gz * d.z;  // the up normal (-gx, 1, -gz) dotted with the ray
    if (facing >= 0.0f) return false;          // parallel, or seen from below
    float t = (base + gx * (o.x - x0) + gz * (o.z - z0) - o.y) / facing;
    if (t < tMin || t > tMax) return false;
    float u = (o.x + d.x * t - x0) / cell.x;
    float v = (o.z + d.z * t - z0) / cell.z;
    if (u < -kEdge || v < -kEdge || u > 1.0f + kEdge || v > 1.0f + kEdge) return false;
    if (lowerHalf ? u + v > 1.0f + kEdge : u + v < 1.0f - kEdge) return false;
    hit.distance = t;
    hit.normal = glm::normalize(glm::vec3(-gx, 1.0f, -gz));
    return true;
}

// floor(at / cell) clamped to the grid, without a call into the maths library.
int cellIndex(float at, float cell, int cells) {
    float f = std::clamp(at / cell, -1.0f, static_cast<float>(cells));
    int i = static_cast<int>(f);  // towards zero; one less below it
    i -= f < static_cast<float>(i) ? 1 : 0;
    return std::clamp(i, 0, cells - 1);
}

// hitCell for a ray with d = (0, dy, 0), written out: the same sums, without
// the terms a vertical ray makes zero, and one triangle unless it stands on
// the diagonal.
bool hitColumn(const Heightfield& field, glm::vec3 cell, int ix, int iz, glm::vec3 o, float dy, float enter, float exit,
               float maxDistance, GridHit& hit) {
    if (!(dy < 0.0f)) return false;  // heights are finite: the ground is only ever met from above
    float h00 = field.at(ix, iz) * cell.y, h10 = field.at(ix + 1, iz) * cell.y;
    float h01 = field.at(ix, iz + 1) * cell.y, h11 = field.at(ix + 1, iz + 1) * cell.y;
    float ya = o.y + dy * enter, yb = o.y + dy * exit;
    float highest = std::max(std::max(h00, h10), std::max(h01, h11));
    float lowest = std::min(std::min(h00, h10), std::min(h01, h11));
    if (std::min(ya, yb) > highest || std::max(ya, yb) < lowest) return false;
    float x0 = ix * cell.x, z0 = iz * cell.z;
    float lo = enter - kEdge, hi = exit + kEdge;
    float u = (o.x - x0) / cell.x, v = (o.z - z0) / cell.z;
    if (u < -kEdge || v < -kEdge || u > 1.0f + kEdge || v > 1.0f + kEdge) return false;
    float side = u + v - 1.0f;
    bool lower = side <= 2.0f * kEdge, upper = side >= -2.0f * kEdge;
    if (!(lower && upper)) {
        // Off the diagonal: one triangle, picked by arithmetic rather than a
        // branch (which half a ray lands on is a coin toss). With finite
        // heights, 1 * a + 0 * b is exactly a.
        float l = lower ? 1.0f : 0.0f, m = 1.0f - l;
        float base = l * h00 + m * (h01 + h10 - h11);
        float gx = (l * (h10 - h00) + m * (h11 - h01)) / cell.x;
        float gz = (l * (h01 - h00) + m * (h11 - h10)) / cell.z;
        float t = (base + gx * (o.x - x0) + gz * (o.z - z0) - o.y) / dy;
        if (t < lo || t > hi) return false;
        hit.distance = std::clamp(t, 0.0f, maxDistance);
        hit.normal = glm::normalize(glm::vec3(-gx, 1.0f, -gz));
        return true;
    }
    float best = 0.0f, bestGx = 0.0f, bestGz = 0.0f;
    bool found = false;
    auto half = [&](float base, float gx, float gz, bool lowerHalf) {
        float t = (base + gx * (o.x - x0) + gz * (o.z - z0) - o.y) / dy;
        if (t < lo || t > hi) return;
        if (lowerHalf ? u + v > 1.0f + kEdge : u + v < 1.0f - kEdge) return;
        if (found && best <= t) return;
        found = true;
        best = t;
        bestGx = gx;
        bestGz = gz;
    };
    half(h00, (h10 - h00) / cell.x, (h01 - h00) / cell.z, true);
    half(h01 + h10 - h11, (h11 - h01) / cell.x, (h11 - h10) / cell.z, false);
    if (!found) return false;
    hit.distance = std::clamp(best, 0.0f, maxDistance);
    hit.normal = glm::normalize(glm::vec3(-bestGx, 1.0f, -bestGz));
    return true;
}

}  // namespace

bool raycastGrid(const Heightfield& field, glm::vec3 cell, glm::vec3 o, glm::vec3 d, float maxDistance, GridHit& hit) {
    int cellsX = field.samplesX - 1;
    int cellsZ = field.samplesZ - 1;
    float t0 = 0.0f, t1 = maxDistance;
    if (d.x == 0.0f && d.z == 0.0f) {
        // Straight up or down ("where is the ground?"): the one cell below.
        if (!(o.x >= 0.0f && o.x <= cellsX * cell.x && o.z >= 0.0f && o.z <= cellsZ * cell.z) ||
            !clip(o.y, d.y, field.minHeight * cell.y, field.maxHeight * cell.y, t0, t1))
            return false;
        return hitColumn(field, cell, cellIndex(o.x, cell.x, cellsX), cellIndex(o.z, cell.z, cellsZ), o, d.y, t0, t1,
                         maxDistance, hit);
    }
    if (!clip(o.x, d.x, 0.0f, cellsX * cell.x, t0, t1) || !clip(o.z, d.z, 0.0f, cellsZ * cell.z, t0, t1) ||
        !clip(o.y, d.y, field.minHeight * cell.y, field.maxHeight * cell.y, t0, t1))
        return false;

    glm::vec3 start = o + d * t0;
    int ix = cellIndex(start.x, cell.x, cellsX);
    int iz = cellIndex(start.z, cell.z, cellsZ);
    int stepX = d.x > 0.0f ? 1 : -1;
    int stepZ = d.z > 0.0f ? 1 : -1;
    float nextX = d.x != 0.0f ? ((ix + (d.x > 0.0f ? 1 : 0)) * cell.x - o.x) / d.x : kInf;
    float nextZ = d.z != 0.0f ? ((iz + (d.z > 0.0f ? 1 : 0)) * cell.z - o.z) / d.z : kInf;
    float deltaX = d.x != 0.0f ? cell.x / std::abs(d.x) : kInf;
    float deltaZ = d.z != 0.0f ? cell.z / std::abs(d.z) : kInf;

    float enter = t0;
    while (true) {
        float exit = std::min({nextX, nextZ, t1});
        float h00 = field.at(ix, iz) * cell.y, h10 = field.at(ix + 1, iz) * cell.y;
        float h01 = field.at(ix, iz + 1) * cell.y, h11 = field.at(ix + 1, iz + 1) * cell.y;
        float ya = o.y + d.y * enter, yb = o.y + d.y * exit;
        // Most cells of a shot pass well above the ground (or, for a ray from below, under it).
        if (std::min(ya, yb) <= std::max({h00, h10, h01, h11}) && std::max(ya, yb) >= std::min({h00, h10, h01, h11})) {
            float x0 = ix * cell.x, z0 = iz * cell.z;
            float lo = enter - kEdge, hi = exit + kEdge;
            GridHit a, b;
            // The cell splits along the diagonal from (x + 1, z) to (x, z + 1).
            bool hitA = hitHalf(h00, (h10 - h00) / cell.x, (h01 - h00) / cell.z, x0, z0, true, cell, o, d, lo, hi, a);
            bool hitB = hitHalf(h01 + h10 - h11, (h11 - h01) / cell.x, (h11 - h10) / cell.z, x0, z0, false, cell, o, d,
                                lo, hi, b);
            if (hitA || hitB) {
                hit = hitA && (!hitB || a.distance <= b.distance) ? a : b;
                hit.distance = std::clamp(hit.distance, 0.0f, maxDistance);
                return true;
            }
        }
        if (exit >= t1) return false;
        if (nextX < nextZ) {
            ix += stepX;
            enter = nextX;
            nextX += deltaX;
            if (ix < 0 || ix >= cellsX) return false;
        } else {
            iz += stepZ;
            enter = nextZ;
            nextZ += deltaZ;
            if (iz < 0 || iz >= cellsZ) return false;
        }
    }
}

}  // namespace engine::detail
