#pragma once
// The one message the player gets when saved progress cannot reach the disk:
// a banner across the top of the screen, shown for a few seconds the first
// time in a session that the preference store finds the disk full.

#include "engine/core/describe.h"

namespace engine {
class World;
}

namespace content::ui {

inline constexpr const char* kStorageFullText = "Progress can't be saved: storage full";

class StorageFullNotice : public engine::Component {
    DH_COMPONENT(StorageFullNotice)
public:
    float showSeconds = 6.0f;
    engine::Ref<engine::SceneObject> banner;

    void update() override;
    static void describe(engine::Describe<StorageFullNotice>& d);

private:
    float shownFor_ = -1.0f;  // below 0: not shown
};

// Adds the banner (hidden) and its watcher to the scene being built.
void addStorageFullNotice(engine::World& world);

}  // namespace content::ui
