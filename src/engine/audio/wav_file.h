#pragma once
// Reading and writing WAV files: 16-bit PCM and 32-bit float, mono or stereo.
// Anything else is refused with a message that names the file and says why.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WavEncoding { Pcm16, Float32 };

struct WavResult {
    std::shared_ptr<AudioClip> clip;  // null on failure
    std::string error;                // "FILE: reason" on failure
};

// `source` names the bytes in messages (usually the file path).
WavResult decodeWav(std::span<const std::uint8_t> bytes, std::string_view source, std::string clipName);
// Reads a file; the clip is named after the file without folder and extension.
// Failures are also logged as errors.
WavResult loadWav(const std::string& path);

std::vector<std::uint8_t> encodeWav(const AudioClip& clip, WavEncoding encoding);
// False (with the reason in `error` when given) if the file cannot be written.
bool saveWav(const AudioClip& clip, const std::string& path, WavEncoding encoding, std::string* error = nullptr);

}  // namespace engine
