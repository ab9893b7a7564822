#pragma once
// The sounds of a place, made in code: an ambience loop per setting (birds,
// wind, insects, water), footsteps by what the foot lands on, the deer's
// snort and hooves, and the level's calm music bed (the menu's loop is
// content/menu/menu_music). Each clip is made once per run and kept by the audio
// system under its name.

#include "content/landscape/setting.h"

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

engine::AudioClip* ambienceClip(engine::World& world, Ambience ambience);
engine::AudioClip* footstepClip(engine::World& world, GroundSurface surface);
engine::AudioClip* deerSnortClip(engine::World& world);
engine::AudioClip* deerHoovesClip(engine::World& world);  // a gallop, looped while a deer runs
engine::AudioClip* levelMusicClip(engine::World& world);

}  // namespace content
