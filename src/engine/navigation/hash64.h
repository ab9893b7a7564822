#pragma once
// A fast 64-bit hash for keys and checksums of baked navigation files. Not
// cryptographic: it only has to notice changed geometry and damaged bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine::nav {

class Hash64 {
public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Eight bytes at a time: a multi-megabyte file must hash in a few milliseconds.
        while (size >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            mix(word);
            bytes += 8;
            size -= 8;
        }
        std::uint64_t tail = 0;
        if (size > 0) std::memcpy(&tail, bytes, size);
        mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }

    template <typename T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof(T));
    }

    std::uint64_t value() const {
        std::uint64_t h = state_ ^ (length_ * 0x9e3779b97f4a7c15ull);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return h;
    }

private:
    void mix(std::uint64_t word) {
        word *= 0x87c37b91114253d5ull;
        word = (word << 31) | (word >> 33);
        word *= 0x4cf5ad432745937full;
        state_ ^= word;
        state_ = ((state_ << 27) | (state_ >> 37)) * 5 + 0x52dce729;
        ++length_;
    }

    std::uint64_t state_ = 0x6a09e667f3bcc909ull;
    std::uint64_t length_ = 0;
};

}  // namespace engine::nav
