/*
 * Polls the preference store each frame and shows a banner for a set time once the store reports a
 * full disk. One timer holds the state: below zero is hidden, zero and up counts the seconds
 * shown.
 */
#include "content/ui/storage_full_notice.h"

#include "content/ui/widgets.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"

namespace content::ui {

void StorageFullNotice::update() {
    engine::SceneObject* shown = banner.get();
    // Leaves before asking the store, so without a banner the notice is not taken.
    if (!shown) return;
    if (world().prefs().takeStorageFullNotice()) {
        shown->setActive(true);
        // A notice arriving while the banner is up restarts its full time.
        shownFor_ = 0.0f;
    } else if (shownFor_ >= 0.0f) {
        // Unscaled: a paused game still shows it, and it still goes away.
        shownFor_ += world().time().unscaledDeltaTime;
        if (shownFor_ >= showSeconds) {
            shown->setActive(false);
            shownFor_ = -1.0f;
        }
    }
}

void StorageFullNotice::describe(engine::Describe<StorageFullNotice>& d) {
    d.field("showSeconds", &StorageFullNotice::showSeconds);
    d.field("banner", &StorageFullNotice::banner);
}

void addStorageFullNotice(engine::World& world) {
    engine::SceneObject& top = canvas(world, "StorageFullCanvas", 1000);
    engine::SceneObject& strip = panel(world, top, "StorageFullBanner", engine::Color{0.55f, 0.08f, 0.06f, 0.92f});
    label(world, strip, "StorageFullText", kStorageFullText, Place{{0.5f, 0.93f}, {0.0f, 0.0f}, {1100.0f, 60.0f}},
          34.0f);
    strip.setActive(false);
    // The watcher sits on the canvas, not on the strip it hides, so hiding the strip does not
    // switch off the watcher's own object.
    top.addComponent<StorageFullNotice>().banner = &strip;
}

}  // namespace content::ui
