/*
 * Exercises NavMesh::loadOrBuild around its baked file: when the file is written, read back, found
 * stale or damaged, and replaced. The fixture gives each test an empty folder and a cleared log,
 * and the tests tell a build from a read by the returned source, the logged warning and the bytes
 * on disk. Most tests first call load() to bake a good file, then change the inputs or the bytes
 * and load again. Whatever state the file is in, the caller must still get a usable mesh.
 */
#include "nav_fixture.h"

#include "engine/log/log.h"
#include "engine/navigation/baked_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

using namespace navtest;
using engine::NavMesh;
using engine::NavMeshSource;

namespace {

// The folder is named after the running test, so tests do not see each other's files. It is
// removed before as well as after, since a run that was cut short leaves its files behind.
class BakedFile : public testing::Test {
protected:
    void SetUp() override {
        dir = scratchPath(testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        file = dir / "level" / "level1.navmesh";  // the folder does not exist yet
        // The tests search the log for messages; without this, one left by an earlier test in the
        // same process could satisfy them.
        engine::log::clearRing();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Passes no cache path, so a rebuild goes back into `file` itself.
    engine::NavMeshLoad load(const engine::NavGeometry& g, const engine::NavBuildSettings& s = testSettings()) {
        return NavMesh::loadOrBuild(g, s, file);
    }
    // The whole file, for exact comparison. A file that cannot be opened gives an empty vector,
    // not an error.
    std::vector<char> bytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole content. The stream does not create folders, so a load() must have made
    // the level folder first.
    void write(const std::vector<char>& content) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }

    std::filesystem::path dir;
    std::filesystem::path file;
};

// One fixed route across the field, used as a cheap fingerprint to compare two meshes.
std::vector<glm::vec3> pathOn(const NavMesh& mesh) {
    std::vector<glm::vec3> corners;
    mesh.findPath({20, 2, 8}, {20, 2, 32}, corners);
    return corners;
}

}  // namespace

TEST_F(BakedFile, IsWrittenOnceAndReadBackWhileTheGeometryStaysTheSame) {
    auto first = load(fieldGeometry());
    EXPECT_EQ(first.source, NavMeshSource::Built);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    auto second = load(fieldGeometry());
    EXPECT_EQ(second.source, NavMeshSource::BakedFile);
    // The log was last cleared in SetUp, so this covers both loads: a file that does not exist yet
    // is no cause for a warning.
    EXPECT_FALSE(engine::log::contains("[warning]"));
    EXPECT_EQ(second.mesh->tileCount(), first.mesh->tileCount());
    auto built = pathOn(*first.mesh);
    auto read = pathOn(*second.mesh);
    ASSERT_EQ(read.size(), built.size());
    // Compared without a tolerance: a mesh read back must give the very same floats as the one
    // that was built.
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], built[i]) << "corner " << i;
}

TEST_F(BakedFile, IsRebuiltWhenTheGeometryOrTheSettingsChange) {
    load(fieldGeometry());
    engine::NavGeometry moved = fieldGeometry();
    moved.obstacles[0].center.x += 0.5f;
    engine::NavGeometry raised = fieldGeometry();
    // A change of one centimetre-sized step in a single height sample must be enough to make the
    // file stale.
    raised.terrain.heights[100] += 0.01f;
    engine::NavBuildSettings wider = testSettings();
    wider.agentRadius = 0.8f;

    // The cases share one file and run in order. Each rebuild overwrites it, so the first case
    // meets the mesh baked above and each later one meets the mesh of the case before it.
    struct Case {
        const char* what;
        engine::NavGeometry geometry;
        engine::NavBuildSettings settings;
    } cases[] = {{"box moved", moved, testSettings()},
                 {"one height changed", raised, testSettings()},
                 {"agent radius changed", fieldGeometry(), wider}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::log::clearRing();
        auto rebuilt = load(c.geometry, c.settings);
        EXPECT_EQ(rebuilt.source, NavMeshSource::Built);
        EXPECT_TRUE(engine::log::contains("stale")) << "the warning says why";
        EXPECT_TRUE(engine::log::contains(file.string()));
        // The new mesh replaced the old file.
        EXPECT_EQ(load(c.geometry, c.settings).source, NavMeshSource::BakedFile);
    }
}

TEST_F(BakedFile, DamagedFileIsRebuiltWithAWarningNamingIt) {
    load(fieldGeometry());
    const std::vector<char> good = bytes();
    // Keeps the offsets below valid: byte 64 exists, and the middle of the file lies well past the
    // headers.
    ASSERT_GT(good.size(), 1000u);

    auto flipped = [&](std::size_t at) {
        auto b = good;
        // XOR with a nonzero value changes the byte whatever it held, so the copy is sure to
        // differ from the good file.
        b[at] = static_cast<char>(b[at] ^ 0x5a);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<char> content;
    } cases[] = {
        {"empty", {}},
        {"cut after the header", std::vector<char>(good.begin(), good.begin() + 64)},
        {"cut in the middle of a tile", std::vector<char>(good.begin(), good.begin() + good.size() / 2)},
        {"a byte flipped in a tile", flipped(good.size() / 2)},
        {"a byte flipped in the header's tile count", flipped(12)},
        {"not a navigation file", std::vector<char>(good.size(), 'x')},
        {"longer than it says",
         [&] {
             // The original bytes stay intact in front, so it is the extra length that has to give
             // the file away.
             auto b = good;
             b.insert(b.end(), 16, '\0');
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.content);
        engine::log::clearRing();
        auto result = load(fieldGeometry());
        EXPECT_EQ(result.source, NavMeshSource::Built);
        EXPECT_TRUE(engine::log::contains("[warning] navigation mesh: baked file " + file.string() + " is damaged"));
        // Compares the number of path corners with a mesh built directly, without any file, to
        // show that nothing of the damaged content got into the result.
        EXPECT_EQ(pathOn(*result.mesh).size(), pathOn(*NavMesh::build(fieldGeometry(), testSettings())).size());
        // Equality down to the byte also requires that building the same geometry twice gives
        // identical output.
        EXPECT_EQ(bytes(), good) << "the file is good again";
    }
}

TEST_F(BakedFile, LoadsOnAWorkerThreadReportingProgressOnIt) {
    std::vector<float> reported;
    std::thread::id reporter;
    engine::NavMeshLoad result;
    // The callback writes `reported` and `reporter` without a lock. That holds because it runs on
    // the worker and the test reads them after join().
    std::thread worker([&] {
        result = NavMesh::loadOrBuild(fieldGeometry(), testSettings(), file, [&](float f) {
            reported.push_back(f);
            reporter = std::this_thread::get_id();
        });
    });
    // Taken before join(), since a joined thread object no longer has the worker's id.
    std::thread::id workerId = worker.get_id();
    worker.join();
    ASSERT_TRUE(result.mesh);
    EXPECT_EQ(result.source, NavMeshSource::Built);
    EXPECT_EQ(reporter, workerId);
    ASSERT_GE(reported.size(), 2u);
    // Repeated values are allowed, steps backwards are not.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GT(reported.front(), 0.0f);
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
}

TEST_F(BakedFile, UnwritableFileStillGivesAMesh) {
    // Opening a path for writing fails when it names a folder, which gives a write error without
    // depending on file permissions.
    std::filesystem::create_directories(file);  // a folder where the file should go
    auto result = load(fieldGeometry());
    EXPECT_EQ(result.source, NavMeshSource::Built);
    EXPECT_GT(result.mesh->tileCount(), 0);
    EXPECT_TRUE(engine::log::contains("cannot write the baked file"));
}

namespace {

// A good file changed at `at` and sealed again with a correct checksum, as
// someone crafting a file would.
std::vector<char> crafted(std::vector<char> bytes, std::size_t at, const void* value, std::size_t size) {
    // The value goes in before the sum is taken, so the sum matches the changed content; it is
    // then stored in its place at byte 32. The caller must keep at + size within the buffer.
    std::memcpy(bytes.data() + at, value, size);
    const std::uint64_t sum =
        engine::nav::bakedFileChecksum(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    std::memcpy(bytes.data() + 32, &sum, sizeof sum);
    return bytes;
}

}  // namespace

TEST_F(BakedFile, ACraftedFileWithAGoodChecksumIsCheckedAndRebuilt) {
    load(fieldGeometry());
    const std::vector<char> good = bytes();
    constexpr std::size_t kTile = 72;            // the first tile's bytes, after the file and tile headers
    constexpr std::size_t kPolys = kTile + 100;  // the navigation library's tile header is 100 bytes
    // The vertex count decides where the polygons start, so it is read from the good file. memcpy
    // avoids reading an int32 through a char pointer.
    std::int32_t vertCount = 0;
    std::memcpy(&vertCount, good.data() + kTile + 28, sizeof vertCount);
    // Vertices are three floats, 12 bytes each, and sit between the tile header and the polygons,
    // padded to a multiple of 4. With 10 vertices the polygons start 120 bytes after kPolys.
    const std::size_t firstPoly = kPolys + ((12 * static_cast<std::size_t>(vertCount) + 3) & ~std::size_t{3});

    const std::uint32_t manyTiles = 1u << 31;
    const std::int32_t hugeGrid = 1 << 30;
    // Large enough to wrap 32-bit size arithmetic: 2^29 elements of 8 bytes are 2^32 bytes, which
    // becomes 0. The loader must reject the count before using it as a size.
    const std::int32_t hugeCount = 1 << 29;
    // Comparisons such as < and > are false for NaN, so a plain test for "too small or too large"
    // would let it through.
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const std::uint16_t farCorner = 60000;
    struct Case {
        const char* what;
        std::vector<char> content;
    } cases[] = {
        {"2^31 tiles", crafted(good, 12, &manyTiles, 4)},
        {"a grid of 2^30 tiles", crafted(good, 56, &hugeGrid, 4)},
        {"2^30 polygons per tile", crafted(good, 60, &hugeGrid, 4)},
        {"an origin that is not a number", crafted(good, 40, &notANumber, 4)},
        {"a tile claiming 2^29 polygons", crafted(good, kTile + 24, &hugeCount, 4)},
        {"a tile claiming 2^29 links", crafted(good, kTile + 32, &hugeCount, 4)},
        {"a polygon corner outside the tile", crafted(good, firstPoly + 4, &farCorner, 2)},
    };
    // With the checksum correct, the loader has to notice the bad value itself. The outcome must
    // match that for a damaged file: a warning, a fresh mesh and the good bytes back on disk.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.content);
        engine::log::clearRing();
        auto result = load(fieldGeometry());
        EXPECT_EQ(result.source, NavMeshSource::Built);
        EXPECT_TRUE(engine::log::contains("[warning] navigation mesh: baked file " + file.string() + " is damaged"));
        EXPECT_EQ(bytes(), good) << "the file is good again";
    }
}

TEST_F(BakedFile, AStaleShippedFileIsRebuiltIntoTheCacheNotInPlace) {
    const std::filesystem::path cache = dir / "cache" / "level1.navmesh";
    engine::NavGeometry moved = fieldGeometry();
    moved.obstacles[0].center.x += 0.5f;
    load(moved);  // baked from other geometry: stale for fieldGeometry()
    const std::vector<char> shipped = bytes();

    // The fourth argument is an empty progress callback, the fifth the path that takes the rebuilt
    // mesh in place of `file`.
    auto first = NavMesh::loadOrBuild(fieldGeometry(), testSettings(), file, {}, cache);
    EXPECT_EQ(first.source, NavMeshSource::Built);
    EXPECT_EQ(bytes(), shipped) << "the shipped file is left as the build made it";
    ASSERT_TRUE(std::filesystem::exists(cache));
    // The shipped file is still stale here, so a result read from a file can come from the cache
    // alone. In the last check it is the other way round: the cache does not fit the moved box, so
    // the mesh must come from the shipped file.
    auto second = NavMesh::loadOrBuild(fieldGeometry(), testSettings(), file, {}, cache);
    EXPECT_EQ(second.source, NavMeshSource::BakedFile) << "read from the cache";
    // A fresh shipped file is still preferred.
    EXPECT_EQ(NavMesh::loadOrBuild(moved, testSettings(), file, {}, cache).source, NavMeshSource::BakedFile);
}
