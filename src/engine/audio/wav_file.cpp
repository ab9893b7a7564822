/*
 * Converts between WAV bytes and audio clips in both directions. decodeWav walks the RIFF chunks,
 * keeps the format and data it finds, checks them together once the walk is over and turns the
 * samples into floats; loadWav reads a file into memory, passes it on and logs any failure.
 * encodeWav lays out header and samples in memory, and saveWav writes those bytes to disk. A
 * failed decode returns a null clip with an error text that begins with the source, while a failed
 * save returns false.
 */
#include "engine/audio/wav_file.h"

#include "engine/log/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// Marks a longer format chunk that carries the real format code in its sub-format field.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian reads from a byte span; callers check the bounds first.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened to unsigned before shifting, because a byte of 0x80 or more shifted by
    // 24 as an int would reach the sign bit.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// Header fields, mostly widened to int for plain arithmetic. blockAlign counts the bytes of one
// frame over all channels, so 16-bit stereo has 4.
struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::string describeFormat(const Format& f) {
    if (f.code == kFormatPcm) return fmt::format("{}-bit PCM", f.bits);
    if (f.code == kFormatFloat) return fmt::format("{}-bit float", f.bits);
    return fmt::format("format code {:#x}", f.code);
}

WavResult failure(std::string_view source, std::string reason) {
    return {nullptr, fmt::format("{}: {}", source, reason)};
}

// Reads the "fmt " chunk body; an error text when it makes no sense.
std::optional<std::string> readFormat(std::span<const std::uint8_t> body, Format& f) {
    if (body.size() < 16) return fmt::format("format chunk is {} bytes, at least 16 expected", body.size());
    f.code = u16(body, 0);
    f.channels = u16(body, 2);
    // A rate too large for int is capped instead of turning negative. A rate of 0 passes here and
    // is refused in decodeWav.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(u32(body, 4), std::numeric_limits<int>::max()));
    f.blockAlign = u16(body, 12);
    f.bits = u16(body, 14);
    if (f.code == kFormatExtensible) {
        if (body.size() < 40) return std::string("extensible format chunk is too short");
        f.code = u16(body, 24);  // the first two bytes of the sub-format GUID
    }
    return std::nullopt;
}

}  // namespace

WavResult decodeWav(std::span<const std::uint8_t> bytes, std::string_view source, std::string clipName) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return failure(source, "not a WAV file (no RIFF/WAVE header)");

    // Chunks may come in any order, so nothing is decoded until the walk is over. If a kind is
    // repeated, the last one counts; unknown kinds are skipped.
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // Fewer than 8 bytes at the end cannot hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = u32(bytes, at + 4);
        std::size_t bodyAt = at + 8;
        // The loop condition keeps bodyAt within the bytes, so this subtraction cannot go below
        // zero, whereas bodyAt + size could wrap where size_t has 32 bits.
        if (size > bytes.size() - bodyAt)
            return failure(source, fmt::format("chunk '{}' at byte {} is cut short: it declares {} bytes, {} remain",
                                               std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4),
                                               at, size, bytes.size() - bodyAt));
        auto body = bytes.subspan(bodyAt, size);
        if (tagIs(bytes, at, "fmt ")) {
            Format f;
            if (auto error = readFormat(body, f)) return failure(source, *error);
            format = f;
        } else if (tagIs(bytes, at, "data")) {
            // This is a view into the caller's bytes, not a copy; the samples are converted before
            // the function returns.
            data = body;
            haveData = true;
        }
        // A 5-byte chunk at 12 has its body at 20 and is followed by the next chunk at 26. If the
        // last pad byte is absent, the position lands just past the end and the loop stops.
        at = bodyAt + size + (size & 1u);  // chunks are padded to an even length
    }
    if (!format) return failure(source, "no format chunk");
    if (!haveData) return failure(source, "no data chunk");

    const Format& f = *format;
    if (f.channels != 1 && f.channels != 2)
        return failure(source, fmt::format("{} channels; only mono and stereo are supported", f.channels));
    bool pcm16 = f.code == kFormatPcm && f.bits == 16;
    bool float32 = f.code == kFormatFloat && f.bits == 32;
    if (!pcm16 && !float32)
        return failure(source,
                       fmt::format("unsupported sample format {}; use 16-bit PCM or 32-bit float", describeFormat(f)));
    if (f.sampleRate <= 0) return failure(source, "sample rate is 0");
    int bytesPerSample = f.bits / 8;
    // The sample loop assumes tightly packed samples, so a frame with extra bytes would be read
    // out of step.
    if (f.blockAlign != bytesPerSample * f.channels)
        return failure(source, fmt::format("block size {} does not match {} channels of {}", f.blockAlign, f.channels,
                                           describeFormat(f)));

    // Leftover bytes and an incomplete last frame are dropped: 10 bytes of 16-bit stereo give 5
    // samples, cut to 4, which is two frames.
    std::size_t sampleCount = data.size() / static_cast<std::size_t>(bytesPerSample);
    sampleCount -= sampleCount % static_cast<std::size_t>(f.channels);
    std::vector<float> samples(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        std::size_t byte = i * static_cast<std::size_t>(bytesPerSample);
        if (pcm16) {
            // Maps -32768 to exactly -1 and 32767 to just below 1.
            samples[i] = static_cast<float>(static_cast<std::int16_t>(u16(data, byte))) / 32768.0f;
        } else {
            float v = std::bit_cast<float>(u32(data, byte));
            samples[i] = std::isfinite(v) ? v : 0.0f;  // one bad value must not poison the mix
        }
    }
    auto clip = AudioClip::create(std::move(clipName), f.channels, std::move(samples), f.sampleRate);
    if (!clip) return failure(source, "could not make a clip of it");
    return {std::move(clip), {}};
}

// Failures to open or read are logged by the lambda and decoding failures at the end, so each is
// reported once.
WavResult loadWav(const std::string& path) {
    auto fail = [&](std::string reason) {
        WavResult r = failure(path, std::move(reason));
        log::error("{}", r.error);
        return r;
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return fail("cannot open the file");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[1 << 14];
    std::size_t got = 0;
    // fread returns 0 both at the end of the file and on an error, which is why ferror is asked
    // after the loop.
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    if (std::ferror(file.get())) return fail("read error");

    std::string name = path;
    // The folders go first, so that a dot in a folder name is not taken for the extension. Only
    // the last extension is removed, turning "a/step.left.wav" into "step.left", and a name that
    // merely starts with a dot is kept whole.
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);

    WavResult result = decodeWav(bytes, path, std::move(name));
    if (!result.clip) log::error("{}", result.error);
    return result;
}

namespace {
// Writes little-endian values into a buffer sized up front.
class ByteWriter {
public:
    // Keeps a reference and writes by index without growing the vector, so it must already have
    // its full size and must outlive the writer.
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u16(std::uint16_t v) {
        out_[at_++] = static_cast<std::uint8_t>(v & 0xFF);
        out_[at_++] = static_cast<std::uint8_t>(v >> 8);
    }
    void u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) out_[at_++] = static_cast<std::uint8_t>((v >> shift) & 0xFF);
    }
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<std::uint8_t>(t[i]);
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t at_ = 0;
};
}  // namespace

std::vector<std::uint8_t> encodeWav(const AudioClip& clip, WavEncoding encoding) {
    std::size_t count = clip.sampleCount();
    std::uint16_t bytesPerSample = encoding == WavEncoding::Pcm16 ? 2 : 4;
    auto channels = static_cast<std::uint16_t>(clip.channels());
    auto dataBytes = static_cast<std::uint32_t>(count * bytesPerSample);

    // The 44 bytes are 12 for the RIFF header, 24 for the format chunk and 8 for the data chunk's
    // tag and size.
    std::vector<std::uint8_t> out(44 + dataBytes + (dataBytes & 1u), 0);
    ByteWriter w(out);
    w.tag("RIFF");
    // Counts what follows this field, so it is 8 less than the file: 100 mono 16-bit samples take
    // 200 bytes, giving 236 here and a file of 244.
    w.u32(36 + dataBytes + (dataBytes & 1u));
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(encoding == WavEncoding::Pcm16 ? kFormatPcm : kFormatFloat);
    w.u16(channels);
    w.u32(static_cast<std::uint32_t>(clip.sampleRate()));
    // Bytes per second: 48000 Hz stereo at 16 bits gives 192000.
    w.u32(static_cast<std::uint32_t>(clip.sampleRate()) * channels * bytesPerSample);
    w.u16(static_cast<std::uint16_t>(channels * bytesPerSample));
    w.u16(static_cast<std::uint16_t>(bytesPerSample * 8));
    w.tag("data");
    w.u32(dataBytes);
    for (std::size_t i = 0; i < count; ++i) {
        float s = clip.sample(i);
        if (encoding == WavEncoding::Pcm16) {
            // The same scale as reading, so a round trip moves no sample by more than half a step.
            float scaled = std::isfinite(s) ? std::clamp(std::round(s * 32768.0f), -32768.0f, 32767.0f) : 0.0f;
            w.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
        } else {
            // The bits go out unchanged, so levels beyond -1 to 1 survive, while decodeWav reads
            // back non-finite values as 0.
            w.u32(std::bit_cast<std::uint32_t>(s));
        }
    }
    return out;
}

bool saveWav(const AudioClip& clip, const std::string& path, WavEncoding encoding, std::string* error) {
    std::vector<std::uint8_t> bytes = encodeWav(clip, encoding);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered bytes may fail to reach the disk only on closing, so the result of fclose counts
    // too. release() gives up ownership so the file is not closed twice, and ok stands last so
    // that a short write still closes it.
    ok = file && std::fclose(file.release()) == 0 && ok;
    if (!ok && error) *error = fmt::format("{}: cannot write the file", path);
    return ok;
}

}  // namespace engine
