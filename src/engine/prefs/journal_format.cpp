/*
 * Turns preferences into checksummed bytes in a journal and reads them back. A fresh file gets
 * writeHeader(), then writeRecord() for each change, and writeSyncMark() once records have reached
 * the disk. On reading, scan() is strict up to the sync mark and tolerant after it, while
 * salvage() searches a damaged file for whatever is still intact. Both judge a record with
 * recordProblem(), so they agree on what is valid, and header, sync mark and records all rely on
 * crc32c().
 */
#include "engine/prefs/journal_format.h"

#include "engine/log/contract.h"

#include <fmt/format.h>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

namespace engine::prefs_journal {

static_assert(std::endian::native == std::endian::little,
              "the journal stores numbers in the machine's order; every target we ship is little-endian");

namespace {

constexpr char kMagic[8] = {'D', 'H', 'P', 'R', 'E', 'F', 'S', '\n'};
constexpr std::uint32_t kVersion = 1;

constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kHeaderSizeAt = 12;
constexpr std::size_t kFileBytesAt = 16;
// Both the checksum's position and the length it covers: bytes 0 to 23. The sync mark lies beyond
// them, so it can change without the header checksum being computed again.
constexpr std::size_t kHeaderCrcAt = 24;
constexpr std::size_t kSyncMarkAt = 32;

// CRC-32C (Castagnoli), reflected polynomial 0x82F63B78, eight bytes per
// step ("slicing by 8"): a record's checksum is most of the cost of a write.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
// Evaluated at compile time. Table 0 holds the effect of one byte: entry 128 is shifted down to 1
// in seven rounds, and the eighth turns it into the polynomial 0x82F63B78.
constexpr CrcTables makeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0x82F63B78u : c >> 1;
        tables[0][i] = c;
    }
    for (std::size_t t = 1; t < 8; ++t) {
        for (std::size_t i = 0; i < 256; ++i) {
            // Table t is table t-1 advanced by one more zero byte, so it gives a byte's effect
            // when t bytes follow it in the same step.
            tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFFu];
        }
    }
    return tables;
}
constexpr CrcTables kCrc = makeCrcTables();

template <typename T>
T load(const std::byte* at) {
    T value;
    // Copied rather than read through a cast pointer, because salvage() tries every byte offset
    // and the address may be unaligned.
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void store(std::byte* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

std::uint64_t makeSyncMark(std::uint32_t end) {
    // The offset sits in the high half and its checksum in the low half, so one word can be
    // verified on its own. For offset 64 the high half is 0x40.
    return (std::uint64_t{end} << 32) | crc32c(0, &end, sizeof end);
}

// Takes the size as an argument because writeRecord() calls this while the size word in the file
// is still zero. Bytes 4 to 7 hold the checksum itself and are left out: a 24-byte record is
// covered by its 4 size bytes and the 16 bytes from offset 8.
std::uint32_t recordCrc(const std::byte* record, std::uint32_t size) {
    const std::uint32_t crc = crc32c(0, &size, sizeof size);
    return crc32c(crc, record + 8, size - 8);
}

// Why the record at `at` (with `room` bytes up to the end of the file) is not
// a valid record, or empty when it is.
std::string recordProblem(const std::byte* at, std::size_t room) {
    const auto size = load<std::uint32_t>(at);
    // Must come before the checksum, which reads `size` bytes and would otherwise run past the
    // file. The caller guarantees only the 16 header bytes.
    if (size < kRecordHeaderBytes || size % 8 != 0 || size > room) return fmt::format("bad record size {}", size);
    if (load<std::uint32_t>(at + 4) != recordCrc(at, size)) return "record checksum mismatch";
    const auto type = static_cast<std::uint8_t>(at[8]);
    const auto keyBytes = load<std::uint16_t>(at + 10);
    const auto valueBytes = load<std::uint32_t>(at + 12);
    // Ensures that key and value lie inside the record, since callers build views from these
    // lengths. A 5-byte key with a 4-byte value needs 25 bytes, so the size must be 32.
    if (recordBytes(keyBytes, valueBytes) != size) return "record lengths do not match its size";
    switch (static_cast<RecordType>(type)) {
        case RecordType::Int:
        case RecordType::Float:
            if (valueBytes != 4) return "number record without a 4-byte value";
            return {};
        case RecordType::String:
            return {};
        case RecordType::Clear:
            if (keyBytes != 0 || valueBytes != 0) return "clear record with data";
            return {};
    }
    // Reached when the byte from disk matches no enumerator.
    return fmt::format("unknown record type {}", type);
}

}  // namespace

std::uint32_t crc32c(std::uint32_t crc, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Inverted here and again on return, so calls chain: passing the result for one block as `crc`
    // for the next equals one call over both. A new checksum starts from 0.
    crc = ~crc;
    for (; size >= 8; size -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        // The running value folds into the first four bytes, which are the low ones on a
        // little-endian machine. The first byte has seven more behind it in this step and
        // therefore uses table 7.
        word ^= crc;
        crc = kCrc[7][word & 0xFFu] ^ kCrc[6][(word >> 8) & 0xFFu] ^ kCrc[5][(word >> 16) & 0xFFu] ^
              kCrc[4][(word >> 24) & 0xFFu] ^ kCrc[3][(word >> 32) & 0xFFu] ^ kCrc[2][(word >> 40) & 0xFFu] ^
              kCrc[1][(word >> 48) & 0xFFu] ^ kCrc[0][word >> 56];
    }
    // Handles the last 0 to 7 bytes one at a time.
    for (; size > 0; --size, ++p) crc = kCrc[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void writeHeader(std::byte* file, std::uint64_t fileBytes) {
    std::memset(file, 0, kHeaderBytes);
    std::memcpy(file, kMagic, sizeof kMagic);
    store<std::uint32_t>(file + kVersionAt, kVersion);
    store<std::uint32_t>(file + kHeaderSizeAt, kHeaderBytes);
    store<std::uint64_t>(file + kFileBytesAt, fileBytes);
    // Comes after the fields it covers; the sync mark may follow because it carries its own
    // checksum.
    store<std::uint32_t>(file + kHeaderCrcAt, crc32c(0, file, kHeaderCrcAt));
    store<std::uint64_t>(file + kSyncMarkAt, makeSyncMark(kHeaderBytes));
}

void writeSyncMark(std::byte* file, std::uint32_t syncedEnd) {
    // One aligned 8-byte store: a kill between two halves cannot happen.
    auto* word = reinterpret_cast<std::uint64_t*>(file + kSyncMarkAt);
    // Needs `file` to be 8-byte aligned, as offset 32 then is too. Relaxed ordering makes no
    // promise about the records, so the caller must have synced them up to `syncedEnd` before this
    // call.
    std::atomic_ref<std::uint64_t>(*word).store(makeSyncMark(syncedEnd), std::memory_order_relaxed);
}

// The caller must have checked that the record fits. Padding is not written, which is why the
// space has to be zero-filled: a 6-byte key with a 4-byte value fills 26 bytes of a 32-byte record
// and leaves six untouched.
std::size_t writeRecord(std::byte* at, RecordType type, std::string_view key, std::span<const std::byte> value) {
    DH_ASSERT(reinterpret_cast<std::uintptr_t>(at) % 8 == 0, "records start 8-byte aligned");
    DH_ASSERT(key.size() <= kMaxKeyBytes && value.size() <= kMaxValueBytes, "the store refuses longer keys and values");
    const auto size = static_cast<std::uint32_t>(recordBytes(key.size(), value.size()));
    at[8] = static_cast<std::byte>(type);
    at[9] = std::byte{0};
    store<std::uint16_t>(at + 10, static_cast<std::uint16_t>(key.size()));
    store<std::uint32_t>(at + 12, static_cast<std::uint32_t>(value.size()));
    if (!key.empty()) std::memcpy(at + kRecordHeaderBytes, key.data(), key.size());
    if (!value.empty()) std::memcpy(at + kRecordHeaderBytes + key.size(), value.data(), value.size());
    // Computed from the bytes in place, so type, lengths, key and value must already be written.
    store<std::uint32_t>(at + 4, recordCrc(at, size));
    // The size word commits the record; everything above must land first.
    auto* sizeWord = reinterpret_cast<std::uint32_t*>(at);
    std::atomic_ref<std::uint32_t>(*sizeWord).store(size, std::memory_order_release);
    return size;
}

ScanResult scan(std::span<const std::byte> file, const std::function<void(const Record&)>& visit) {
    ScanResult result;
    // Returns a copy of the result as it stands. When a bad record stops the loop below, `end`
    // still has its initial value of 64, not the offset of the damage.
    auto damaged = [&](std::string problem) {
        result.damaged = true;
        result.problem = std::move(problem);
        return result;
    };
    if (file.empty()) return damaged("the file is empty");
    if (file.size() < kHeaderBytes) return damaged(fmt::format("truncated header ({} bytes)", file.size()));
    const std::byte* base = file.data();
    if (std::memcmp(base, kMagic, sizeof kMagic) != 0) return damaged("not a preferences journal (bad magic)");
    // Checked before the fields it covers, so that a flipped bit in the version is reported as
    // damage and not as an unsupported format.
    if (load<std::uint32_t>(base + kHeaderCrcAt) != crc32c(0, base, kHeaderCrcAt)) {
        return damaged("header checksum mismatch");
    }
    if (const auto version = load<std::uint32_t>(base + kVersionAt); version != kVersion) {
        return damaged(fmt::format("unsupported format version {}", version));
    }
    if (load<std::uint32_t>(base + kHeaderSizeAt) != kHeaderBytes) return damaged("unexpected header size");
    const auto fileBytes = load<std::uint64_t>(base + kFileBytesAt);
    if (fileBytes != file.size()) {
        return damaged(fmt::format("the file is {} bytes long, its header says {}", file.size(), fileBytes));
    }
    const auto mark = load<std::uint64_t>(base + kSyncMarkAt);
    const auto syncedEnd = static_cast<std::uint32_t>(mark >> 32);
    // Rebuilding the mark from its high half verifies the low half. The offset must also be a
    // possible record boundary: between 64 and the file size, and a multiple of 8.
    if (makeSyncMark(syncedEnd) != mark || syncedEnd < kHeaderBytes || syncedEnd > file.size() || syncedEnd % 8) {
        return damaged("bad sync mark in the header");
    }
    result.syncedEnd = syncedEnd;

    std::size_t at = kHeaderBytes;
    while (at + kRecordHeaderBytes <= file.size()) {
        const std::byte* record = base + at;
        if (load<std::uint32_t>(record) == 0) break;
        if (std::string problem = recordProblem(record, file.size() - at); !problem.empty()) {
            // The same fault is judged by its position. With the mark at 128, a bad record at 96
            // had been synced and makes the file damaged; one at 128 or later is a torn tail, and
            // scanning ends with the earlier records kept.
            if (at < syncedEnd) return damaged(fmt::format("{} at offset {}", problem, at));
            result.tornTail = true;
            result.tornAt = at;
            break;
        }
        const auto keyBytes = load<std::uint16_t>(record + 10);
        const auto valueBytes = load<std::uint32_t>(record + 12);
        const char* key = reinterpret_cast<const char*>(record + kRecordHeaderBytes);
        // Key and value are views into `file`, so a visitor that keeps them must copy them or keep
        // that memory alive.
        visit(Record{static_cast<RecordType>(record[8]), std::string_view(key, keyBytes),
                     std::span(record + kRecordHeaderBytes + keyBytes, valueBytes)});
        // recordProblem() has required at least 16 bytes and a multiple of 8, so the loop moves
        // forward and stays aligned.
        at += load<std::uint32_t>(record);
    }
    result.end = at;
    // A zero size word ends the loop without complaint, even where synced records should be. If
    // records stop at 96 and the mark says 128, this check catches the loss.
    if (result.end < syncedEnd) {
        return damaged(fmt::format("records end at offset {}, before the synced end {}", result.end, syncedEnd));
    }
    return result;
}

bool looksLikeJournal(std::span<const std::byte> start) {
    // A shorter input is compared only over its own length, so an empty one matches.
    const std::size_t n = std::min(start.size(), sizeof kMagic);
    int differentBits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        differentBits += std::popcount(
            static_cast<unsigned>(static_cast<unsigned char>(start[i]) ^ static_cast<unsigned char>(kMagic[i])));
    }
    // Counts bits, not bytes: 'E' in place of 'D' is one differing bit and still passes, while
    // three differing bits in total do not.
    return differentBits <= 2;
}

SalvageResult salvage(std::span<const std::byte> file, const std::function<void(const Record&)>& visit) {
    SalvageResult result;
    const std::byte* base = file.data();
    // Starts behind the header without reading it, so a ruined header does not prevent recovery. A
    // file too short for a record returns zero counts.
    std::size_t at = kHeaderBytes;
    bool inDamage = false;
    while (at + kRecordHeaderBytes <= file.size()) {
        const std::byte* record = base + at;
        const auto size = load<std::uint32_t>(record);
        // Cheap tests first: most positions in a damaged stretch fail on the size.
        if (size >= kRecordHeaderBytes && size % 8 == 0 && size <= file.size() - at &&
            recordProblem(record, file.size() - at).empty()) {
            const auto keyBytes = load<std::uint16_t>(record + 10);
            const auto valueBytes = load<std::uint32_t>(record + 12);
            const char* key = reinterpret_cast<const char*>(record + kRecordHeaderBytes);
            visit(Record{static_cast<RecordType>(record[8]), std::string_view(key, keyBytes),
                         std::span(record + kRecordHeaderBytes + keyBytes, valueBytes)});
            ++result.records;
            inDamage = false;
            // Skips the whole record, so bytes inside a value that happen to look like a record
            // are not visited.
            at += size;
            continue;
        }
        // A zero size word in the zero tail is no damage; elsewhere it is.
        if (size != 0 && !inDamage) {
            inDamage = true;
            // Counted once on entering a stretch; the next intact record closes it. A bad 32-byte
            // record at 96 followed by a good one at 128 is one range, though 32 positions are
            // tried.
            ++result.damagedRanges;
        }
        // Byte steps: a lost or extra byte shifts every record behind it.
        ++at;
    }
    return result;
}

}  // namespace engine::prefs_journal
