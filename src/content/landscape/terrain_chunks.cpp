/*
 * Slices one large grid mesh into chunks by choosing which samples each chunk keeps and building a
 * small grid from copies of them. cutTerrainChunks walks the grid and makes a full and a
 * half-detail list of samples along each axis; cutChunk turns a pair of lists into a surface with
 * its skirt. Neighbouring chunks end and start on the same line of samples, so no strip of ground
 * is lost between them.
 */
#include "content/landscape/terrain_chunks.h"

#include <algorithm>

namespace content {

namespace {

using engine::Mesh;

// Sample positions from `from` to `to` in steps of `step`, always ending on `to`.
std::vector<int> samplesAlong(int from, int to, int step) {
    // From 0 to 5 by 2 gives 0, 2, 4, 5: the last step may be short, so a coarse chunk still
    // reaches its neighbour. Needs from < to.
    std::vector<int> s;
    for (int i = from; i < to; i += step) s.push_back(i);
    s.push_back(to);
    return s;
}

void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The triangles share the edge b-c. On the surface that is the diagonal TerrainHeights assumes
    // too; splitting the other way would part the drawn ground from heightAt().
    m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
}

Mesh cutChunk(const Mesh& ground, int samplesX, const std::vector<int>& xs, const std::vector<int>& zs,
              float skirtDepth) {
    Mesh m;
    // Sized exactly: chunks stay for the level's life, grown vectors would keep a third more.
    std::size_t rimLength = 2 * (xs.size() - 1) + 2 * (zs.size() - 1);
    m.vertices.reserve(xs.size() * zs.size() + rimLength);
    m.indices.reserve(6 * ((xs.size() - 1) * (zs.size() - 1) + rimLength));
    auto columns = static_cast<std::uint32_t>(xs.size());
    for (int z : zs)
        for (int x : xs) m.vertices.push_back(ground.vertices[static_cast<std::size_t>(z * samplesX + x)]);
    auto at = [columns](std::size_t x, std::size_t z) { return static_cast<std::uint32_t>(z * columns + x); };
    for (std::size_t z = 0; z + 1 < zs.size(); ++z)
        for (std::size_t x = 0; x + 1 < xs.size(); ++x)
            addQuad(m, at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z + 1));

    // The rim, walked so each skirt quad faces out of the chunk.
    std::vector<std::uint32_t> rim;
    std::size_t lastX = xs.size() - 1, lastZ = zs.size() - 1;
    for (std::size_t x = 0; x < lastX; ++x) rim.push_back(at(x, 0));
    for (std::size_t z = 0; z < lastZ; ++z) rim.push_back(at(lastX, z));
    for (std::size_t x = lastX; x > 0; --x) rim.push_back(at(x, lastZ));
    for (std::size_t z = lastZ; z > 0; --z) rim.push_back(at(0, z));
    // Skirt vertices follow the surface ones in rim order, so the twin of rim[i] is lowered + i.
    // They keep the edge's normal and colour.
    auto lowered = static_cast<std::uint32_t>(m.vertices.size());
    for (std::uint32_t i : rim) {
        engine::Vertex v = m.vertices[i];
        v.position.y -= skirtDepth;
        m.vertices.push_back(v);
    }
    auto count = static_cast<std::uint32_t>(rim.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t j = (i + 1) % count;
        addQuad(m, rim[i], rim[j], lowered + i, lowered + j);
    }
    m.recalculateBounds();
    return m;
}

}  // namespace

std::vector<TerrainChunk> cutTerrainChunks(const Mesh& ground, int samplesX, int samplesZ, int cellsPerChunk,
                                           float skirtDepth) {
    std::vector<TerrainChunk> chunks;
    if (samplesX < 2 || samplesZ < 2 || ground.vertices.size() != static_cast<std::size_t>(samplesX * samplesZ))
        return chunks;
    // With 1 cell the half-detail lists would equal the full ones.
    int cells = std::max(cellsPerChunk, 2);
    // With 33 samples and 16 cells the chunks start at 0 and 16, and both hold sample 16.
    for (int z0 = 0; z0 < samplesZ - 1; z0 += cells)
        for (int x0 = 0; x0 < samplesX - 1; x0 += cells) {
            int x1 = std::min(x0 + cells, samplesX - 1), z1 = std::min(z0 + cells, samplesZ - 1);
            TerrainChunk c;
            c.near = std::make_shared<const Mesh>(
                cutChunk(ground, samplesX, samplesAlong(x0, x1, 1), samplesAlong(z0, z1, 1), skirtDepth));
            c.far = std::make_shared<const Mesh>(
                cutChunk(ground, samplesX, samplesAlong(x0, x1, 2), samplesAlong(z0, z1, 2), skirtDepth));
            chunks.push_back(std::move(c));
        }
    return chunks;
}

}  // namespace content
