/*
 * Keeps typed values in a hash map and mirrors changes into a mapped journal, replacing that
 * journal with a snapshot as it fills up. The public methods mostly convert types and forward; a
 * write updates the map first and then goes through journal(), which appends, or compacts when
 * there is no room. The flusher prepares and installs journals in the background, and maintain()
 * picks up its results at frame end and before each journaled write. The saving state decides
 * whether writes reach a file, wait in memory for disk space, or stay in memory.
 */
#include "engine/prefs/preference_store.h"

#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/preference_store_impl.h"

namespace engine {

using prefs_journal::JournalFlusher;
using prefs_journal::kHeaderBytes;
using prefs_journal::recordBytes;

namespace {

constexpr std::size_t kGrowStep = std::size_t{64} << 10;

}  // namespace

std::span<const std::byte> PreferenceStore::Impl::Value::bytes() const {
    if (type == RecordType::String) return std::as_bytes(std::span(text));
    return std::as_bytes(std::span(&number, 1));
}

PreferenceStore::Impl::~Impl() {
    // The flusher's last round installs a pending compaction and syncs.
    flusher.reset();
    active.reset();
    next.reset();
    // The lock goes last, so no other process can take it while the flusher still writes or
    // renames; negative values mean there is no lock to close.
    if (lockFd >= 0) ::close(lockFd);
}

const PreferenceStore::Impl::Value* PreferenceStore::Impl::find(std::string_view key, RecordType type) const {
    const auto it = values.find(key);
    if (it == values.end() || it->second.type != type) return nullptr;
    return &it->second;
}

void PreferenceStore::Impl::set(std::string_view key, RecordType type, std::int32_t number, std::string_view text) {
    // Checked before anything changes, so a refused write leaves the old value both in memory and
    // in the journal.
    if (key.size() > prefs_journal::kMaxKeyBytes || text.size() > prefs_journal::kMaxValueBytes) {
        log::error("preferences: refused to store a {}-byte key with a {}-byte value (too long)", key.size(),
                   text.size());
        return;
    }
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), Value{}).first;
    } else {
        // Numbers are compared as stored bits: for floats, 0.0 and -0.0 differ and get journaled,
        // while the same NaN written twice does not.
        const Value& old = it->second;
        // Settings panels write unchanged values every frame; the journal
        // only needs changes.
        if (old.type == type && old.number == number && (type != RecordType::String || old.text == text)) return;
        // Must run before the fields are overwritten, since bytes() reads them. Replacing "abc" by
        // "abcdef" under "Name" takes off recordBytes(4, 3) here and adds recordBytes(4, 6) below,
        // which keeps liveBytes equal to the size of a snapshot's records.
        liveBytes -= recordBytes(key.size(), old.bytes().size());
    }
    Value& value = it->second;
    value.type = type;
    value.number = number;
    if (type == RecordType::String) {
        value.text.assign(text);
    } else {
        value.text.clear();
    }
    liveBytes += recordBytes(key.size(), value.bytes().size());
    // Comes after the map update because journal() may take a snapshot of the map, and that
    // snapshot must contain this write.
    journal(type, it->first, value.bytes());
}

void PreferenceStore::Impl::clear() {
    values.clear();
    liveBytes = 0;
    journal(RecordType::Clear, {}, {});
}

void PreferenceStore::Impl::apply(const prefs_journal::Record& record) {
    if (record.type == RecordType::Clear) {
        values.clear();
        liveBytes = 0;
        return;
    }
    auto [it, added] = values.try_emplace(std::string(record.key));
    // A later record for a key replaces the earlier one; a key just added has no size counted yet.
    if (!added) liveBytes -= recordBytes(record.key.size(), it->second.bytes().size());
    Value& value = it->second;
    value.type = record.type;
    value.number = 0;
    value.text.clear();
    if (record.type == RecordType::String) {
        value.text.assign(reinterpret_cast<const char*>(record.value.data()), record.value.size());
    } else {
        std::memcpy(&value.number, record.value.data(), sizeof value.number);
    }
    liveBytes += recordBytes(record.key.size(), value.bytes().size());
}

void PreferenceStore::Impl::journal(RecordType type, std::string_view key, std::span<const std::byte> value) {
    if (saving == Saving::Off) return;
    // May swap journals or start a compaction, so it runs before the fit checks. If it has just
    // snapshotted the map, the record below repeats this write in `next`, which does no harm
    // because replaying it gives the same value.
    maintain();
    const std::size_t size = recordBytes(key.size(), value.size());
    while (saving == Saving::On) {
        // `active` is absent only while the first journal after a wait for
        // space is installed; then `next` alone holds everything.
        if ((!active || active->fits(size)) && (!next || next->fits(size))) {
            if (active) active->append(type, key, value);
            if (next) next->append(type, key, value);
            break;
        }
        if (next) {
            // A journal is full before the replacement is on disk. Rare
            // (a very slow disk, or a burst of writes); waiting keeps the promise.
            flusher->waitForInstall();
            maintain();
            continue;
        }
        compactNow();  // its snapshot already holds this write
        break;
    }
    askForSpareWhenHalfFull();
}

void PreferenceStore::Impl::askForSpareWhenHalfFull() {
    // Asking at half leaves the other half for writes made while the spare is prepared and synced.
    // spareRequested holds back repeats until a compaction starts or the store begins waiting for
    // space.
    if (saving == Saving::On && active && !next && !spareRequested &&
        active->used() - kHeaderBytes > (active->capacity() - kHeaderBytes) / 2) {
        spareRequested = true;
        flusher->requestSpare(wantedCapacity(), minimumCapacity());
    }
}

void PreferenceStore::Impl::maintain() {
    if (saving == Saving::WaitingForSpace) {
        if (flusher->spareReady()) resumeFromSpare();
        return;
    }
    if (saving != Saving::On) return;
    if (next) {
        switch (flusher->installState()) {
            case JournalFlusher::InstallState::Done:
                flusher->acknowledgeInstall();
                if (active) flusher->retire(std::move(active));
                active = std::move(next);
                next.reset();
                break;
            case JournalFlusher::InstallState::Failed:
                flusher->acknowledgeInstall();
                // A failed install is handled like a full disk: both journals are given up, and a
                // new spare with a full snapshot is awaited.
                waitForSpace();
                return;
            default:
                break;
        }
    }
    if (spareRequested && !next && flusher->spareReady()) startCompaction();
}

void PreferenceStore::Impl::startCompaction() {
    std::shared_ptr<prefs_journal::JournalFile> spare = flusher->takeSpare(minimumCapacity());
    if (!spare) {
        // The keys outgrew the spare while it was made: ask for a bigger one.
        flusher->requestSpare(wantedCapacity(), minimumCapacity());
        return;
    }
    spareRequested = false;
    // The snapshot must be complete before install(), since the flusher may rename the spare over
    // the file at once; from here writes go to both journals.
    writeSnapshot(*spare);
    next = spare;
    flusher->install(std::move(spare));
    ++compactions;
}

void PreferenceStore::Impl::compactNow() {
    // Compaction cannot help when the live records alone exceed the size limit. Nothing turns
    // saving back on after degrade().
    if (kHeaderBytes + liveBytes > prefs_journal::kMaxFileBytes) {
        degrade("the preferences no longer fit in a journal");
        return;
    }
    std::shared_ptr<prefs_journal::JournalFile> spare = flusher->waitForSpare(wantedCapacity(), minimumCapacity());
    if (!spare) {
        waitForSpace();
        return;
    }
    spareRequested = false;
    writeSnapshot(*spare);
    next = spare;
    flusher->install(std::move(spare));
    ++compactions;
    // Unlike startCompaction(), this blocks: the old journal has no room, so the write is on file
    // only once the new journal is in place. maintain() then makes `next` the active journal, or
    // starts waiting for space if the install failed.
    flusher->waitForInstall();
    maintain();
}

// Needs a flusher, even when no journal exists yet, because it ends by asking for a spare.
void PreferenceStore::Impl::waitForSpace() {
    saving = Saving::WaitingForSpace;
    spareRequested = false;
    // What is on disk stays there; from now on only a full snapshot counts.
    if (active) flusher->retire(std::move(active));
    if (next) flusher->retire(std::move(next));
    active.reset();
    next.reset();
    if (!storageFullNoticed) {
        storageFullNoticed = true;
        storageFullNoticeDue = true;
        log::error("preferences: {}: no room on the disk; progress is kept in memory and saved when there is room",
                   file.string());
    }
    flusher->requestSpare(wantedCapacity(), minimumCapacity());
}

void PreferenceStore::Impl::resumeFromSpare() {
    std::shared_ptr<prefs_journal::JournalFile> spare = flusher->takeSpare(minimumCapacity());
    if (!spare) {
        flusher->requestSpare(wantedCapacity(), minimumCapacity());
        return;
    }
    saving = Saving::On;
    writeSnapshot(*spare);
    next = spare;
    flusher->install(std::move(spare));
    ++compactions;
}

void PreferenceStore::Impl::writeSnapshot(prefs_journal::JournalFile& target) const {
    // There is no check for room here; the target must have space for liveBytes behind its header.
    for (const auto& [key, value] : values) target.append(value.type, key, value.bytes());
}

// Rounds up to whole steps of 64 KiB: 300000 live bytes need 1200000, which (leaving the header
// aside) becomes 19 steps or 1245184 bytes, above the default minimum of 1048576.
std::size_t PreferenceStore::Impl::wantedCapacity() const {
    // A snapshot fills at most a quarter, so a compaction comes after many writes.
    const std::size_t wanted = (kHeaderBytes + 4 * liveBytes + kGrowStep - 1) / kGrowStep * kGrowStep;
    return std::min(std::max(wanted, options.minJournalBytes), prefs_journal::kMaxFileBytes);
}

std::size_t PreferenceStore::Impl::minimumCapacity() const {
    return std::min(kHeaderBytes + 2 * liveBytes, prefs_journal::kMaxFileBytes);
}

void PreferenceStore::Impl::degrade(std::string_view reason) {
    log::error("preferences: {}: {}; from now on changes are kept in memory only", file.string(), reason);
    saving = Saving::Off;
    if (active) flusher->retire(std::move(active));
    if (next) flusher->retire(std::move(next));
    active.reset();
    next.reset();
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::make_unique<Impl>()));
}

int PreferenceStore::getInt(std::string_view key, int missing) const {
    const Impl::Value* value = impl_->find(key, Impl::RecordType::Int);
    return value ? value->number : missing;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    impl_->set(key, Impl::RecordType::Int, value, {});
}

float PreferenceStore::getFloat(std::string_view key, float missing) const {
    const Impl::Value* value = impl_->find(key, Impl::RecordType::Float);
    return value ? std::bit_cast<float>(value->number) : missing;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    impl_->set(key, Impl::RecordType::Float, std::bit_cast<std::int32_t>(value), {});
}

std::string PreferenceStore::getString(std::string_view key, std::string_view missing) const {
    return std::string(getStringView(key, missing));
}

std::string_view PreferenceStore::getStringView(std::string_view key, std::string_view missing) const {
    const Impl::Value* value = impl_->find(key, Impl::RecordType::String);
    // The fallback is the caller's own view, so it lives only as long as what `missing` points to.
    return value ? std::string_view(value->text) : missing;
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, Impl::RecordType::String, 0, value);
}

void PreferenceStore::clear() {
    impl_->clear();
}

void PreferenceStore::flush() {
    if (impl_->flusher) impl_->flusher->flush();
}

void PreferenceStore::endFrame() {
    impl_->maintain();
}

bool PreferenceStore::persistent() const {
    return impl_->saving == Impl::Saving::On;
}

bool PreferenceStore::storageFull() const {
    return impl_->saving == Impl::Saving::WaitingForSpace;
}

bool PreferenceStore::takeStorageFullNotice() {
    // Reading clears the flag, and waitForSpace() raises it just once, so at most one call returns
    // true.
    return std::exchange(impl_->storageFullNoticeDue, false);
}

std::uint64_t PreferenceStore::compactionCount() const {
    return impl_->compactions;
}

}  // namespace engine
