/*
 * Builds the level's whole canvas in code and hands back a LevelHud of pointers to the widgets
 * that other code fills in, shows or hides. The play group, the briefing, the mission panel and
 * the three result screens are siblings under one canvas, and the result screens share one builder
 * driven by a small layout record. When the work is done the play group and the briefing are still
 * active, while the warning image, the mission panel and the result screens are off. The labels
 * hold placeholder text such as "0" until their owners write to them.
 */
#include "content/level/level_hud.h"

#include "content/ui/widgets.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"

namespace content {

namespace {
using engine::TextAlign;
using ui::Place;

// Anchors are fractions of the parent with y pointing up, so an offset from a top anchor needs a
// negative y to land on the screen.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// What differs between the result screens. The names become object names, and `totals` decides
// whether the last two rows exist.
struct ScreenLayout {
    const char* panelName;
    const char* title;
    const char* objectiveName;
    const char* levelNoName;
    bool totals;
};

// A caption at the left of a row and its value at the right.
engine::Label* row(engine::World& world, engine::SceneObject& panel, int index, const char* caption,
                   const char* valueName) {
    // Rows stop well above the screen's buttons and the banner strip below them.
    float y = 150.0f - 40.0f * static_cast<float>(index);
    // The two 260-wide boxes are centred at -130 and 130, so they meet in the middle and the row
    // spans -260 to 260. Row 0 sits at y 150 and row 6 at 150 - 240 = -90. The caption's name gets
    // a suffix so that the bare name belongs to the value label alone.
    ui::label(world, panel, std::string(valueName) + " Caption", caption, {kCentre, {-130.0f, y}, {260.0f, 40.0f}},
              28.0f, TextAlign::MiddleLeft);
    return &ui::label(world, panel, valueName, "0", {kCentre, {130.0f, y}, {260.0f, 40.0f}}, 28.0f,
                      TextAlign::MiddleRight);
}

// Makes one screen from its layout. A row's place comes from the running index, so adding a row in
// the middle moves down those after it.
ResultScreen resultScreen(engine::World& world, engine::SceneObject& canvas, const ScreenLayout& layout) {
    ResultScreen s;
    s.panel = &ui::panel(world, canvas, layout.panelName, ui::kPanelColor);
    ui::label(world, *s.panel, "Title", layout.title, {kTop, {0.0f, -60.0f}, {900.0f, 60.0f}}, 48.0f);
    s.objective =
        &ui::label(world, *s.panel, layout.objectiveName, "", {kTop, {0.0f, -130.0f}, {1000.0f, 60.0f}}, 30.0f);
    // Five rows end at y -10; with the totals there are seven, ending at -90.
    int i = 0;
    s.levelNo = row(world, *s.panel, i++, "Mission", layout.levelNoName);
    s.time = row(world, *s.panel, i++, "Time left", "ShowTime");
    s.kills = row(world, *s.panel, i++, "Deer hunted", "Killed");
    s.headshots = row(world, *s.panel, i++, "Headshots", "headshotText");
    s.coins = row(world, *s.panel, i++, "Coins", "CoinsText");
    // Without totals these two pointers stay null, so users of a ResultScreen must test them
    // first, as wireCountdown does.
    if (layout.totals) {
        s.totalCoins = row(world, *s.panel, i++, "Total coins", "TotalCoins");
        s.missionsDone = row(world, *s.panel, i++, "Missions completed", "MissionCompleteText");
    }
    return s;
}
}  // namespace

// `missionManager` has to exist before the interface does, because the Mission, Play and Continue
// buttons are bound to it by operation name.
LevelHud buildLevelHud(engine::World& world, engine::Component& missionManager) {
    LevelHud hud;
    // Over the health and ammo overlays: a screen opened over play covers them too.
    engine::SceneObject& canvas = ui::canvas(world, "Canvas", 10);
    hud.canvas = &canvas;

    engine::SceneObject& play = ui::group(world, canvas, "playmodePanel");
    play.setTag("PlayMode");
    hud.playmodePanel = &play;
    hud.timer = &ui::label(world, play, "timer", "0:00", {kTop, {0.0f, -40.0f}, {200.0f, 50.0f}}, 40.0f);
    hud.playerHealth = &ui::label(world, play, "PlayerHealth", "100", {kTopLeft, {110.0f, -40.0f}, {160.0f, 50.0f}},
                                  36.0f, TextAlign::MiddleLeft);
    hud.playerHealth->object().setTag("PlayerHealth");
    // The counter is three boxes edge to edge, measured from the right side: killed from -210 to
    // -130, the slash to -100, the total to -20. Killed is aligned right and the total left, so
    // both numbers hug the slash however many digits they have.
    hud.killedEnemies = &ui::label(world, play, "KilledEnemies", "0", {kTopRight, {-170.0f, -40.0f}, {80.0f, 50.0f}},
                                   36.0f, TextAlign::MiddleRight);
    hud.killedEnemies->object().setTag("KilledEnemies");
    ui::label(world, play, "Kills Separator", "/", {kTopRight, {-115.0f, -40.0f}, {30.0f, 50.0f}}, 36.0f);
    hud.totalEnemies = &ui::label(world, play, "TotalEnemies", "0", {kTopRight, {-60.0f, -40.0f}, {80.0f, 50.0f}},
                                  36.0f, TextAlign::MiddleLeft);
    hud.totalEnemies->object().setTag("TotalEnemies");
    hud.playerCoins = &ui::label(world, play, "PlayerCoinsText", "0", {kTopRight, {-110.0f, -90.0f}, {200.0f, 40.0f}},
                                 28.0f, TextAlign::MiddleRight);
    ui::button(world, play, "MissionButton", "Mission", {kTopLeft, {110.0f, -100.0f}, {160.0f, 50.0f}}, missionManager,
               "MissionStartFunc");

    // The deer show and hide the warning by switching its image, not its object.
    engine::SceneObject& warning = world.createObject("WarningPanel", &canvas);
    warning.addComponent<engine::UiRect>().place(kCentre, {0.0f, 200.0f}, {600.0f, 24.0f});
    hud.warningPanel = &warning.addComponent<engine::Image>();
    hud.warningPanel->color = {0.8f, 0.05f, 0.0f, 0.85f};
    // The strip lies over the play area, so it must not catch taps meant for what is beneath it.
    hud.warningPanel->raycastTarget = false;
    hud.warningPanel->setEnabled(false);

    // Left active on return, unlike the panels below, so the level opens on the briefing unless
    // other code hides it.
    engine::SceneObject& briefing = ui::panel(world, canvas, "MissionInfoPanel", ui::kPanelColor);
    hud.missionInfoPanel = &briefing;
    ui::label(world, briefing, "Title", "Mission", {kTop, {0.0f, -120.0f}, {900.0f, 60.0f}}, 48.0f);
    hud.missionText =
        &ui::label(world, briefing, "missionText", "", {kCentre, {0.0f, 40.0f}, {1000.0f, 120.0f}}, 36.0f);
    ui::button(world, briefing, "PlayButton", "Play", {kCentre, {0.0f, -140.0f}, {240.0f, 70.0f}}, missionManager,
               "PlayFunc");

    engine::SceneObject& missionPanel = ui::panel(world, canvas, "MissionPanel", ui::kPanelColor);
    hud.missionPanel = &missionPanel;
    ui::label(world, missionPanel, "Title", "Mission", {kTop, {0.0f, -120.0f}, {900.0f, 60.0f}}, 48.0f);
    ui::button(world, missionPanel, "MissionPlayButton", "Continue", {kCentre, {0.0f, -140.0f}, {240.0f, 70.0f}},
               missionManager, "MissionPlayFunc");
    // Switched off after its children are made, and opened later through the pointer in the
    // LevelHud.
    missionPanel.setActive(false);

    // Stored by named index, since other code picks a screen by the same constants.
    hud.screens[kFailureScreen] = resultScreen(
        world, canvas, {"GameOverPanelInstace", "Mission Failed", "failedObjectiveText", "FailLevelNo", true});
    hud.screens[kCompletionScreen] = resultScreen(
        world, canvas, {"MissionCompletePanel", "Mission Complete", "completeObjectiveText", "completeLevelNo", true});
    hud.screens[kPauseScreen] =
        resultScreen(world, canvas, {"PausePanel", "Paused", "pausedObjectiveText", "PauseLevelNo", false});
    // Needs all three slots filled: an entry without a panel would be a null dereference here.
    for (ResultScreen& screen : hud.screens) screen.panel->setActive(false);
    return hud;
}

}  // namespace content
