#pragma once
// Small helpers the menu's and the level's screen operations share.

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

#include <vector>

namespace game::menus {

inline bool shown(const engine::Ref<engine::SceneObject>& panel) {
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}

inline void setShown(const engine::Ref<engine::SceneObject>& panel, bool on) {
    if (auto* p = panel.get()) p->setActive(on);
}

inline void setAllShown(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool on) {
    for (const auto& o : objects) setShown(o, on);
}

template <typename T>
T* entry(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

inline engine::AudioSource* sourceAt(const std::vector<engine::Ref<engine::AudioSource>>& list, std::size_t i) {
    return entry(list, i);
}

// The owned flag `Buy` of a store display's turning component (WeaponsRotation).
void setBuy(const engine::Ref<engine::SceneObject>& display, bool owned);
bool buy(const engine::Ref<engine::SceneObject>& display);

}  // namespace game::menus
