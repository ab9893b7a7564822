#pragma once
// The menu's music: a calm outdoor loop made in code (wind, a soft open
// chord and a few slow chimes), long enough not to sound like a loop.

#include <memory>

namespace engine {
class AudioClip;
}

namespace content {

inline constexpr float kMenuMusicSeconds = 24.0f;

std::shared_ptr<engine::AudioClip> makeMenuMusic();

}  // namespace content
