// MainMenue's settings: set up from the saved values at menu start, applied
// and saved every frame while the panel is open, the fire-mode toggle and
// the defaults button.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/menus/main_menue.h"
#include "game/menus/menu_panels.h"
#include "game/progress/pref_keys.h"

namespace game {

namespace {
void setSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (auto* s = slider.get()) s->setValueWithoutNotify(value);
}
}  // namespace

// Carries saved values to the audio sources and controls, the opposite direction to
// applySettingsWhileOpen. The controls are set without notifying, so filling them in does not
// count as a change by the player.
void MainMenue::settingsSetUp() {
    engine::PreferenceStore& store = world().prefs();
    setSlider(SensitivitySlider, prefs::read(store, prefs::GameSensitivityFinal));
    if (auto* music = menus::sourceAt(SoundMusicAudioSource, 0)) {
        music->volume = prefs::read(store, prefs::MusicValue);
        setSlider(MusicSlider, music->volume);
        // The loop runs from the start, not only once the settings have been opened.
        music->loop = true;
        // The clip has to be in place before play(). With an empty list or an unset entry, the
        // source keeps the clip it already has.
        if (SoundMusicAudioClip.size() > 0 && SoundMusicAudioClip[0]) music->clip = SoundMusicAudioClip[0];
        music->play();
    }
    // Without a click source the sound slider keeps its position, since it copies the source's
    // volume.
    if (auto* clicks = menus::sourceAt(SoundMusicAudioSource, 1)) {
        clicks->volume = prefs::read(store, prefs::SoundValue);
        setSlider(SoundSlider, clicks->volume);
    }
    if (auto* toggle = AutomaticFiringToggle.get())
        toggle->setIsOnWithoutNotify(prefs::read(store, prefs::AutomaticFiringbool) == 1);
}

// Runs each frame while the panel is visible: slider to source volume, then source volume to the
// store. If a slider is missing, the source's current volume is saved unchanged.
void MainMenue::applySettingsWhileOpen() {
    engine::PreferenceStore& store = world().prefs();
    auto* music = menus::sourceAt(SoundMusicAudioSource, 0);
    auto* clicks = menus::sourceAt(SoundMusicAudioSource, 1);
    if (music)
        if (auto* s = MusicSlider.get()) music->volume = s->value;
    if (clicks)
        if (auto* s = SoundSlider.get()) clicks->volume = s->value;
    if (music) {
        prefs::write(store, prefs::MusicValue, music->volume);
        music->loop = true;
    }
    if (clicks) prefs::write(store, prefs::SoundValue, clicks->volume);
    // Sensitivity has no live object in the menu, so the slider's value goes straight to the
    // store.
    if (auto* s = SensitivitySlider.get()) prefs::write(store, prefs::GameSensitivityFinal, s->value);
}

// The toggle is not polled with the sliders, so its state is saved here; a missing toggle is saved
// as 0.
void MainMenue::AutomaticFiringToggleFunc() {
    auto* toggle = AutomaticFiringToggle.get();
    prefs::write(world().prefs(), prefs::AutomaticFiringbool, toggle && toggle->isOn ? 1 : 0);
}

void MainMenue::DefaultSliderValues() {
    click();
    // Only the sliders move here. While the panel is open, the next applySettingsWhileOpen carries
    // their values to the sources and the store.
    setSlider(MusicSlider, 1.0f);
    setSlider(SoundSlider, 1.0f);
    setSlider(SensitivitySlider, kDefaultSensitivity);
    // Written directly because the per-frame step does not cover automatic firing and the toggle
    // below changes silently.
    prefs::write(world().prefs(), prefs::AutomaticFiringbool, 1);
    if (auto* toggle = AutomaticFiringToggle.get()) toggle->setIsOnWithoutNotify(true);
}

void MainMenue::describeSettings(engine::Describe<MainMenue>& d) {
    d.field("MusicSlider", &MainMenue::MusicSlider);
    d.field("SoundSlider", &MainMenue::SoundSlider);
    d.field("SensitivitySlider", &MainMenue::SensitivitySlider);
    d.field("AutomaticFiringToggle", &MainMenue::AutomaticFiringToggle);
    d.method("AutomaticFiringToggleFunc", &MainMenue::AutomaticFiringToggleFunc);
    d.method("DefaultSliderValues", &MainMenue::DefaultSliderValues);
}

}  // namespace game
