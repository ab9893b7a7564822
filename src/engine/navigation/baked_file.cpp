/*
 * Saves a navigation mesh as a 64-byte header followed by one padded record per tile, and loads it
 * back. Reading goes from cheap checks to costly ones, and no tile reaches Detour until all of
 * them have passed. The loaded tiles stay where they lie in the file's buffer, which the returned
 * mesh then owns. Writing builds the same layout in memory, fills in the checksum last and renames
 * a temporary file into place. Structs are copied byte for byte, so their layout in memory is the
 * file format.
 */
#include "engine/navigation/baked_file.h"

#include "engine/log/log.h"
#include "engine/navigation/baked_tile_check.h"
#include "engine/navigation/hash64.h"
#include "engine/navigation/nav_mesh_impl.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine::nav {

namespace {

constexpr char kMagic[8] = {'D', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this whenever the header, the records or the padding change; a file with another number
// then reads as Stale and not as Damaged.
constexpr std::uint32_t kFormat = 1;
// A level's mesh is a few megabytes; anything near this is garbage, not worth reading.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 30;

// The fields add up to 8 + 4 + 4 + 24 + 12 + 4 + 8 = 64 bytes with no gaps, so no unset filler
// gets into the file or the checksum. Being a multiple of eight, it also leaves the first record
// aligned.
struct FileHeader {
    char magic[8];
    std::uint32_t format;
    std::uint32_t tileCount;
    std::uint64_t sourceKey;
    std::uint64_t payloadSize;
    std::uint64_t checksum;  // of the header (this field zero) and the payload
    float origin[3];
    float tileSize;
    std::int32_t maxTiles;
    std::int32_t maxPolys;
};
static_assert(sizeof(FileHeader) == 64);

// Each tile: its size, then its bytes padded to eight so every tile stays
// aligned in memory when the whole file is read at once.
struct TileRecord {
    // Bytes of the tile alone, without this record or the padding after it.
    std::uint32_t size;
    // Written as zero and not looked at on reading; it brings the record to eight bytes so that
    // the tile behind it stays aligned.
    std::uint32_t reserved;
};
static_assert(sizeof(TileRecord) == 8);

// Rounds up to a multiple of eight: 13 + 7 = 20, and clearing the low three bits leaves 16. A size
// of 16 stays 16.
std::size_t padded(std::size_t size) {
    return (size + 7) & ~static_cast<std::size_t>(7);
}

// Blanks the checksum field, hashes everything and puts the field back, because a checksum cannot
// cover itself. The buffer is changed for a moment, so it must be writable, hold at least a whole
// header and not be in use elsewhere meanwhile.
std::uint64_t checksumOf(unsigned char* bytes, std::size_t size) {
    constexpr std::size_t at = offsetof(FileHeader, checksum);
    std::uint64_t stored;
    std::memcpy(&stored, bytes + at, sizeof stored);
    const std::uint64_t zero = 0;
    std::memcpy(bytes + at, &zero, sizeof zero);
    Hash64 h;
    h.addBytes(bytes, size);
    std::memcpy(bytes + at, &stored, sizeof stored);
    return h.value();
}

BakedFileRead fail(BakedFileState state, std::string problem) {
    BakedFileRead r;
    r.state = state;
    r.problem = std::move(problem);
    return r;
}

}  // namespace

std::uint64_t bakedFileChecksum(unsigned char* bytes, std::size_t size) {
    return checksumOf(bytes, size);
}

// Each failure returns a state and a reason with a null mesh, so callers must look at the state
// first. Stale is for a file made from other inputs or in another layout, Damaged for one that
// cannot be used as it is.
BakedFileRead readBakedFile(const std::filesystem::path& file, std::uint64_t expectedKey,
                            const NavBuildSettings& settings) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return fail(BakedFileState::Missing, "no such file");
    std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return fail(BakedFileState::Damaged, "its size cannot be read: " + ec.message());
    if (fileSize < sizeof(FileHeader)) return fail(BakedFileState::Damaged, "too short");
    if (fileSize > kLargestFile) return fail(BakedFileState::Damaged, "far too large");

    std::size_t size = static_cast<std::size_t>(fileSize);
    // Allocated as 64-bit words because Detour uses the tiles in place and they need the
    // alignment. The count rounds up, so 65 bytes take 9 words. The memory starts unset, as fread
    // fills it.
    auto words = std::make_unique_for_overwrite<std::uint64_t[]>((size + 7) / 8);
    auto* bytes = reinterpret_cast<unsigned char*>(words.get());
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return fail(BakedFileState::Damaged, "it cannot be opened");
    std::size_t got = std::fread(bytes, 1, size, f);
    std::fclose(f);
    if (got != size) return fail(BakedFileState::Damaged, "it cannot be read to the end");

    FileHeader header;
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return fail(BakedFileState::Damaged, "it is not a navigation file");
    // Format and key come before the checksum, so an outdated file is turned down without hashing
    // all of it.
    if (header.format != kFormat) return fail(BakedFileState::Stale, "it has an older layout");
    if (header.sourceKey != expectedKey)
        return fail(BakedFileState::Stale, "the level geometry or build settings have changed");
    // The subtraction cannot wrap, since anything shorter than a header was turned away above.
    if (header.payloadSize != size - sizeof(FileHeader)) return fail(BakedFileState::Damaged, "its length is wrong");
    if (checksumOf(bytes, size) != header.checksum) return fail(BakedFileState::Damaged, "its checksum does not match");

    // Every count against the file's size and our limits before anything is
    // reserved or handed to Detour: the checksum only tells damage from
    // luck, not a crafted file from one we wrote.
    if (header.tileCount > static_cast<std::uint32_t>(kMaxBakedTiles) ||
        header.tileCount > (size - sizeof(FileHeader)) / (sizeof(TileRecord) + sizeof(dtMeshHeader)))
        return fail(BakedFileState::Damaged, fmt::format("it claims {} tiles", header.tileCount));
    // Compared as 64-bit signed numbers: against an unsigned tileCount, a maxTiles of -1 would
    // turn into 4294967295 and pass.
    if (header.maxTiles < static_cast<std::int64_t>(header.tileCount) || header.maxTiles > kMaxBakedTiles ||
        header.maxPolys < 1 || header.maxPolys > kMaxBakedPolysPerTile)
        return fail(BakedFileState::Damaged, "its tile grid is out of range");
    for (float v : {header.origin[0], header.origin[1], header.origin[2], header.tileSize})
        if (!std::isfinite(v) || std::abs(v) > 1e7f)
            return fail(BakedFileState::Damaged, "its tile grid is out of range");
    if (!(header.tileSize > 0.0f)) return fail(BakedFileState::Damaged, "its tile grid is out of range");

    struct Tile {
        unsigned char* data;
        int size;
    };
    // Tiles are only collected here and added once the whole file has been walked, so a bad last
    // tile stops the load before Detour has seen the first.
    std::vector<Tile> tiles;
    tiles.reserve(header.tileCount);
    std::size_t offset = sizeof(FileHeader);
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        TileRecord record;
        if (size - offset < sizeof record) return fail(BakedFileState::Damaged, "a tile is cut off");
        std::memcpy(&record, bytes + offset, sizeof record);
        offset += sizeof record;
        // The padded size is held against what is left, so offset can never pass size and size -
        // offset never wraps. A 1001-byte tile needs 1008 bytes here.
        if (record.size < sizeof(dtMeshHeader) || padded(record.size) > size - offset)
            return fail(BakedFileState::Damaged, "a tile is cut off");
        if (std::string problem = checkTile(bytes + offset, record.size, header.maxPolys); !problem.empty())
            return fail(BakedFileState::Damaged, problem);
        tiles.push_back({bytes + offset, static_cast<int>(record.size)});
        offset += padded(record.size);
    }
    if (offset != size) return fail(BakedFileState::Damaged, "it has bytes after the last tile");

    auto impl = std::make_unique<NavMesh::Impl>();
    impl->settings = settings;
    impl->sourceKey = expectedKey;
    dtNavMeshParams params{};
    std::memcpy(params.orig, header.origin, sizeof params.orig);
    // Tiles are square, so the file keeps a single size for both sides.
    params.tileWidth = header.tileSize;
    params.tileHeight = header.tileSize;
    params.maxTiles = header.maxTiles;
    params.maxPolys = header.maxPolys;
    if (params.maxTiles < 1 || params.maxPolys < 1 || !(params.tileWidth > 0.0f) || !impl->init(params))
        return fail(BakedFileState::Damaged, "its tile grid is not usable");
    // The tiles stay in the file's bytes: no copy, and the mesh frees nothing of them.
    for (const Tile& tile : tiles) {
        // Detour writes its links and list heads into the tile's own bytes here, so from now on
        // the buffer no longer matches the checksum.
        if (dtStatusFailed(impl->mesh->addTile(tile.data, tile.size, 0, 0, nullptr)))
            return fail(BakedFileState::Damaged, "Detour refused one of its tiles");
    }
    // Moving the pointer leaves the bytes where they are, so the tile addresses stay good and now
    // live as long as the mesh. On the early returns above, impl is destroyed before words because
    // it was declared later, so the mesh never outlives its bytes.
    impl->fileBytes = std::move(words);

    BakedFileRead read;
    read.state = BakedFileState::Loaded;
    read.mesh = std::move(impl);
    return read;
}

bool writeBakedFile(const std::filesystem::path& file, const NavMesh::Impl& mesh) {
    if (!mesh.mesh) return false;
    const dtNavMesh& nav = *mesh.mesh;

    std::vector<const dtMeshTile*> tiles;
    std::size_t payload = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        // getMaxTiles counts slots, not tiles; an empty slot has no header and is left out of the
        // file.
        if (!tile || !tile->header || tile->dataSize <= 0) continue;
        tiles.push_back(tile);
        payload += sizeof(TileRecord) + padded(static_cast<std::size_t>(tile->dataSize));
    }

    // Zero-filled so that padding is hashed and written as zeros. The header, each record and each
    // padded tile are multiples of eight, so the division loses nothing.
    std::vector<std::uint64_t> words((sizeof(FileHeader) + payload) / 8, 0);
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    const dtNavMeshParams* params = nav.getParams();
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.tileCount = static_cast<std::uint32_t>(tiles.size());
    header.sourceKey = mesh.sourceKey;
    header.payloadSize = payload;
    std::memcpy(header.origin, params->orig, sizeof header.origin);
    header.tileSize = params->tileWidth;
    header.maxTiles = params->maxTiles;
    header.maxPolys = params->maxPolys;
    // The checksum field is still zero in this copy; the header is copied again once the tiles are
    // in place and the sum is known.
    std::memcpy(bytes, &header, sizeof header);

    std::size_t offset = sizeof(FileHeader);
    for (const dtMeshTile* tile : tiles) {
        TileRecord record{static_cast<std::uint32_t>(tile->dataSize), 0};
        std::memcpy(bytes + offset, &record, sizeof record);
        offset += sizeof record;
        std::memcpy(bytes + offset, tile->data, static_cast<std::size_t>(tile->dataSize));
        offset += padded(static_cast<std::size_t>(tile->dataSize));
    }
    header.checksum = checksumOf(bytes, offset);
    std::memcpy(bytes, &header, sizeof header);

    std::error_code ec;
    // The error is not looked at here: without the directory the fopen below fails, and that is
    // logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    temporary += fmt::format(".{}.tmp", static_cast<long>(getpid()));  // several processes may bake at once
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        log::warning("navigation mesh: cannot write the baked file {}", file.string());
        return false;
    }
    bool written = std::fwrite(bytes, 1, offset, f) == offset;
    // fclose writes out what is still buffered, so a full disk may show only now. It stands first
    // in the expression so that the file is closed even after a failed write.
    written = (std::fclose(f) == 0) && written;
    // The temporary file lies in the same directory, so the rename replaces an earlier file in one
    // step and a reader finds either the old file or the new one, not half of one.
    if (written) std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        log::warning("navigation mesh: cannot write the baked file {}", file.string());
        return false;
    }
    return true;
}

}  // namespace engine::nav
