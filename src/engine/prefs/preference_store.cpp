#include "engine/prefs/preference_store.h"

#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cstring>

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
    if (lockFd >= 0) ::close(lockFd);
}

const PreferenceStore::Impl::Value* PreferenceStore::Impl::find(std::string_view key, RecordType type) const {
    const auto it = values.find(key);
    if (it == values.end() || it->second.type != type) return nullptr;
    return &it->second;
}

void PreferenceStore::Impl::set(std::string_view key, RecordType type, std::int32_t number, std::string_view text) {
    if (key.size() > prefs_journal::kMaxKeyBytes || text.size() > prefs_journal::kMaxValueBytes) {
        log::error("preferences: refused to store a {}-byte key with a {}-byte value (too long)", key.size(),
                   text.size());
        return;
    }
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), Value{}).first;
    } else {
        const Value& old = it->second;
        // Settings panels write unchanged values every frame; the journal
        // only needs changes.
        if (old.type == type && old.number == number && (type != RecordType::String || old.text == text)) return;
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
    if (!active) return;
    maintain();
    const std::size_t size = recordBytes(key.size(), value.size());
    while (active) {
        if (active->fits(size) && (!next || next->fits(size))) {
            active->append(type, key, value);
            if (next) next->append(type, key, value);
            break;
        }
        if (next) {
            // The old journal is full before its replacement is on disk. Rare
            // (a very slow disk, or a burst of writes); waiting keeps the promise.
            flusher->waitForInstall();
            maintain();
            continue;
        }
        compactNow();  // its snapshot already holds this write
        break;
    }
    if (active && !next && !spareRequested && !spareFailed &&
        active->used() - kHeaderBytes > (active->capacity() - kHeaderBytes) / 2) {
        spareRequested = true;
        flusher->requestSpare(wantedCapacity());
    }
}

void PreferenceStore::Impl::maintain() {
    if (next) {
        switch (flusher->installState()) {
            case JournalFlusher::InstallState::Done:
                flusher->acknowledgeInstall();
                flusher->retire(std::move(active));
                active = std::move(next);
                next.reset();
                break;
            case JournalFlusher::InstallState::Failed:
                flusher->acknowledgeInstall();
                degrade("the compacted journal could not replace it");
                return;
            default:
                break;
        }
    }
    if (spareRequested && !next && flusher->spareReady()) startCompaction();
}

void PreferenceStore::Impl::startCompaction() {
    spareRequested = false;
    std::shared_ptr<prefs_journal::JournalFile> spare = flusher->takeSpare();
    if (!spare) {
        // Logged by the flusher. Try again only when the journal is full.
        spareFailed = true;
        return;
    }
    if (spare->capacity() < kHeaderBytes + 2 * liveBytes) {
        // The keys outgrew it while it was made; the next write asks for a bigger one.
        flusher->retire(std::move(spare));
        return;
    }
    writeSnapshot(*spare);
    next = spare;
    flusher->install(std::move(spare));
    ++compactions;
}

void PreferenceStore::Impl::compactNow() {
    const std::size_t capacity = wantedCapacity();
    if (kHeaderBytes + liveBytes > capacity) {
        degrade("the preferences no longer fit in a journal");
        return;
    }
    std::shared_ptr<prefs_journal::JournalFile> spare;
    while (!spare) {
        flusher->requestSpare(capacity);
        flusher->waitForSpare();
        spare = flusher->takeSpare();
        if (!spare) {
            degrade("no new journal could be created");
            return;
        }
        if (spare->capacity() < capacity) flusher->retire(std::move(spare));
    }
    spareRequested = false;
    spareFailed = false;
    writeSnapshot(*spare);
    next = spare;
    flusher->install(std::move(spare));
    ++compactions;
    flusher->waitForInstall();
    maintain();
}

void PreferenceStore::Impl::writeSnapshot(prefs_journal::JournalFile& target) const {
    for (const auto& [key, value] : values) target.append(value.type, key, value.bytes());
}

std::size_t PreferenceStore::Impl::wantedCapacity() const {
    // A snapshot fills at most a quarter, so a compaction comes after many writes.
    const std::size_t wanted = (kHeaderBytes + 4 * liveBytes + kGrowStep - 1) / kGrowStep * kGrowStep;
    return std::min(std::max(wanted, options.minJournalBytes), prefs_journal::kMaxFileBytes);
}

void PreferenceStore::Impl::degrade(std::string_view reason) {
    log::error("preferences: {}: {}; from now on changes are kept in memory only", file.string(), reason);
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
    return value ? std::string_view(value->text) : missing;
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, Impl::RecordType::String, 0, value);
}

void PreferenceStore::clear() {
    impl_->clear();
}

void PreferenceStore::flush() {
    if (impl_->active) impl_->flusher->flush();
}

void PreferenceStore::endFrame() {
    if (impl_->active) impl_->maintain();
}

bool PreferenceStore::persistent() const {
    return impl_->active != nullptr;
}

std::uint64_t PreferenceStore::compactionCount() const {
    return impl_->compactions;
}

}  // namespace engine
