#pragma once
// The settings panel both scenes show: music, sound, look sensitivity,
// automatic firing, a defaults button and a back button. Its controls bear
// the names of the fields that hold them (MusicSlider, SoundSlider,
// SensitivitySlider, AutomaticFiringToggle).

#include <string>

namespace engine {
class Component;
class SceneObject;
class Slider;
class Toggle;
class World;
}  // namespace engine

namespace content {

struct SettingsPanel {
    engine::SceneObject* panel = nullptr;
    engine::Slider* music = nullptr;
    engine::Slider* sound = nullptr;
    engine::Slider* sensitivity = nullptr;
    engine::Toggle* automaticFiring = nullptr;
};

// The sensitivity range starts above the lowest saved value the menu accepts (3).
inline constexpr float kSensitivityMin = 3.5f;
inline constexpr float kSensitivityMax = 10.0f;

struct SettingsOperations {
    std::string back;          // e.g. BackFunc "SettingPanelBack" or BackSettingFunc
    std::string backArgument;  // empty: none
    std::string defaults = "DefaultSliderValues";
    std::string toggleChanged = "AutomaticFiringToggleFunc";
};

// Built hidden, under `parent`, bound to `target`'s operations.
SettingsPanel buildSettingsPanel(engine::World& world, engine::SceneObject& parent, engine::Component& target,
                                 const SettingsOperations& operations);

}  // namespace content
