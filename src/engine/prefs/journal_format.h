#pragma once
// The preference journal's file format (see preference_store.h for the design).
//
//   header, 64 bytes:
//     0  magic "DHPREFS\n"
//     8  u32 format version (1)         12  u32 header size (64)
//     16 u64 file size (the journal's capacity; the file is exactly this long)
//     24 u32 CRC-32C of bytes 0..24     28  u32 zero
//     32 u64 sync mark: (offset << 32) | CRC-32C(offset). Every record before
//        offset was on disk when the mark was set; written as one 8-byte store.
//     40 zeros
//   records from offset 64, each 8-byte aligned:
//     0  u32 record size (multiple of 8, >= 16); 0 means "no record here"
//     4  u32 CRC-32C of the size and of bytes 8..size
//     8  u8 type   9 u8 zero   10 u16 key bytes   12 u32 value bytes
//     16 key, value, zero padding up to the size
//   values: int = int32, float = IEEE binary32, both 4 bytes little-endian;
//   string = its bytes; a clear record has no key and no value.
//
// A record is committed by its size word, stored last: a process killed in the
// middle of a record leaves size 0 there, which reads as the end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine::prefs_journal {

enum class RecordType : std::uint8_t { Int = 1, Float = 2, String = 3, Clear = 4 };

inline constexpr std::size_t kHeaderBytes = 64;
inline constexpr std::size_t kRecordHeaderBytes = 16;
inline constexpr std::size_t kMaxKeyBytes = 0xFFFF;
inline constexpr std::size_t kMaxValueBytes = std::size_t{16} << 20;
// The largest journal we write (offsets in the sync mark are 32-bit, and far
// more than saved progress ever needs). A larger file is not read at all.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::uint32_t crc32c(std::uint32_t crc, const void* data, std::size_t size);

// Total bytes of a record with these key and value sizes.
constexpr std::size_t recordBytes(std::size_t keyBytes, std::size_t valueBytes) {
    return (kRecordHeaderBytes + keyBytes + valueBytes + 7) & ~std::size_t{7};
}

// Fills the header of a fresh journal of `fileBytes` bytes; the sync mark says
// nothing is on disk yet.
void writeHeader(std::byte* file, std::uint64_t fileBytes);
// Sets the sync mark, safe against a concurrent reader of other bytes.
void writeSyncMark(std::byte* file, std::uint32_t syncedEnd);

// Writes one record at `at` (8-byte aligned, zero-filled): body and checksum
// first, then the size word with release ordering. Returns the record's size.
std::size_t writeRecord(std::byte* at, RecordType type, std::string_view key, std::span<const std::byte> value);

struct Record {
    RecordType type;
    std::string_view key;
    std::span<const std::byte> value;
};

struct ScanResult {
    // Set when the file is not a journal we can trust; `problem` says why.
    bool damaged = false;
    std::string problem;
    // Offset just past the last valid record.
    std::size_t end = kHeaderBytes;
    std::size_t syncedEnd = kHeaderBytes;
    // A broken record after the sync mark: the crash (or power cut) happened
    // while it was written. Not damage; the records before it count.
    bool tornTail = false;
    std::size_t tornAt = 0;
};

// Checks a whole journal file and hands each valid record, in order, to
// `visit`. Every record before the sync mark must be valid, else the file is
// damaged (and `visit` may already have seen some records).
ScanResult scan(std::span<const std::byte> file, const std::function<void(const Record&)>& visit);

// Whether these first bytes of a file (any number) start like a journal: the
// magic, allowing a bit or two of damage. Anything else is not our file.
bool looksLikeJournal(std::span<const std::byte> start);

struct SalvageResult {
    std::size_t records = 0;        // intact records handed to `visit`
    std::size_t damagedRanges = 0;  // stretches of bytes that were skipped
};

// For a damaged journal: hands over every record whose frame checks out
// (size and checksum), in file order, skipping damaged stretches by looking
// for the next intact record behind them. Ignores the header and sync mark.
SalvageResult salvage(std::span<const std::byte> file, const std::function<void(const Record&)>& visit);

}  // namespace engine::prefs_journal
