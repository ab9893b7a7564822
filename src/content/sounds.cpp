/*
 * Hands out the game's synthesised clips through the world's audio system. Each request passes a
 * name and a maker function, and the audio system keeps what was made under that name. The effects
 * are fetched together as a struct of plain pointers, while the menu music is fetched on its own.
 */
#include "content/sounds.h"

#include "content/menu/menu_music.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

#include <functional>

namespace content {

namespace {
namespace synth = engine::synth;

// Names have to differ between sounds, since the name is what a kept clip is found by. The maker
// is passed on uncalled, so asking again for a kept clip need not synthesise it again.
engine::AudioClip* clip(engine::AudioSystem& audio, const char* name,
                        const std::function<std::shared_ptr<engine::AudioClip>()>& make) {
    return audio.keepMade(name, make);
}

}  // namespace

GameSounds gameSounds(engine::World& world) {
    engine::AudioSystem& audio = engine::audioOf(world);
    GameSounds s;
    s.click = clip(audio, "click", [] { return synth::click("click"); });
    s.painLittle = clip(audio, "painLittle", [] { return synth::pain("painLittle", 260.0f, 0.3f); });
    s.painBig = clip(audio, "painBig", [] { return synth::pain("painBig", 180.0f, 0.6f); });
    s.painDrown = clip(audio, "painDrown", [] { return synth::pain("painDrown", 140.0f, 0.5f); });
    s.die = clip(audio, "die", [] { return synth::pain("die", 120.0f, 1.0f); });
    s.dieDrown = clip(audio, "dieDrown", [] { return synth::pain("dieDrown", 95.0f, 1.2f); });
    s.block = clip(audio, "blockSound", [] { return synth::click("blockSound", 900.0f, 5); });
    return s;
}

engine::AudioClip* menuMusicClip(engine::World& world) {
    return clip(engine::audioOf(world), "menuMusic", makeMenuMusic);
}

}  // namespace content
