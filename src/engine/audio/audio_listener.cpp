/*
 * Enters and leaves the world's listener list; leaving does not create an AudioSystem just to be
 * removed from it.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void AudioListener::onEnable() {
    audioOf(world()).addListener(*this);
}

void AudioListener::onDisable() {
    if (auto* audio = world().findSystem<AudioSystem>()) audio->removeListener(*this);
}

}  // namespace engine
