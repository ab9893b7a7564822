// The health readouts after a hit or a heal: rounded half to even, never
// "-0", and tinted yellow from 40 down and red from 25 down.

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/player/fps_player.h"
#include "kit/hud/health_text.h"

#include <gtest/gtest.h>

namespace {

// Wires a player to three readouts: a separate PlayerHealth label, the main health text and its
// shadow. The pointers refer to objects owned by the world and are valid only as long as it is.
struct Readouts {
    engine::World world;
    game::FPSPlayer* player = nullptr;
    engine::Label* playerHealth = nullptr;
    kit::HealthText* main = nullptr;
    kit::HealthText* second = nullptr;
    engine::Label* mainText = nullptr;

    Readouts() {
        engine::SceneObject& readout = world.createObject("PlayerHealth");
        // The player gets no pointer to this label from the fixture, unlike the health texts
        // assigned below.
        readout.setTag("PlayerHealth");
        playerHealth = &readout.addComponent<engine::Label>();
        engine::SceneObject& overlay = world.createObject("health overlay");
        mainText = &overlay.addComponent<engine::Label>();
        main = &overlay.addComponent<kit::HealthText>();
        // Neither yellow nor red, so a readout that keeps its own colour can be told from a tinted
        // one.
        main->textColor = {0.2f, 0.6f, 1.0f, 1.0f};
        engine::SceneObject& shadow = world.createObject("shadow", &overlay);
        shadow.addComponent<engine::Label>();
        second = &shadow.addComponent<kit::HealthText>();
        player = &world.createObject("FPS Player").addComponent<game::FPSPlayer>();
        player->HealthText = main;
        player->HealthText2 = {main, second};
        player->healthGuiText = mainText;
        // The tick comes before the test sets hitPoints, so nothing done at start-up can replace a
        // case's starting health.
        world.tick(1.0f / 60.0f);
    }
};

// Starve calls HealPlayer like Heal, but passes true as the second argument; the table uses it
// with a negative amount.
enum class Act { Hit, Heal, Starve };

struct HealthCase {
    float start;
    Act act;
    float amount;
    const char* shown;
    // The number handed to both health texts, already rounded; it is checked apart from the
    // label's text.
    float gui;
    engine::Color color;  // a zero alpha stands for the overlay's own text colour
};

constexpr engine::Color kOwnColor{0, 0, 0, 0};

class HealthDisplay : public testing::TestWithParam<HealthCase> {};

TEST_P(HealthDisplay, ShowsRoundedHealthInItsColour) {
    const HealthCase& c = GetParam();
    Readouts r;
    r.player->hitPoints = c.start;
    switch (c.act) {
        case Act::Hit:
            r.player->ApplyDamage(c.amount, {}, false);
            break;
        case Act::Heal:
            r.player->HealPlayer(c.amount, false);
            break;
        case Act::Starve:
            r.player->HealPlayer(c.amount, true);
            break;
    }
    EXPECT_EQ(r.playerHealth->text, c.shown);
    EXPECT_FLOAT_EQ(r.main->healthGui, c.gui);
    EXPECT_FLOAT_EQ(r.second->healthGui, c.gui);
    // Swaps the zero-alpha marker for the colour the fixture gave the main text. Only the main
    // label's tint is checked, not the shadow's.
    engine::Color expected = c.color.a == 0.0f ? r.main->textColor : c.color;
    EXPECT_EQ(r.mainText->color, expected);
}

// The amounts are whole or end in .5, which a float holds exactly, so the ties are real ones. The
// tint follows the health before rounding: 100 - 59.5 leaves 40.5, which shows as 40 but keeps its
// own colour, while exactly 40 turns yellow. Likewise 25.5 shows as 26 in yellow and 25 is red.
// Health may go below zero, as 3 - 5 shows -2, but a heal from 180 by 50 stops at 200.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthDisplay,
    testing::Values(HealthCase{100, Act::Hit, 10, "90", 90, kOwnColor},
                    HealthCase{100, Act::Hit, 97.5f, "2", 2, engine::Color::red()},  // 2.5 -> 2
                    HealthCase{100, Act::Hit, 96.5f, "4", 4, engine::Color::red()},  // 3.5 -> 4
                    HealthCase{100, Act::Hit, 59.5f, "40", 40, kOwnColor},           // 40.5 -> 40, above 40
                    HealthCase{100, Act::Hit, 60, "40", 40, engine::Color::yellow()},
                    HealthCase{100, Act::Hit, 74.5f, "26", 26, engine::Color::yellow()},  // 25.5
                    HealthCase{100, Act::Hit, 75, "25", 25, engine::Color::red()},
                    HealthCase{5, Act::Hit, 10, "-5", -5, engine::Color::red()},
                    HealthCase{100, Act::Hit, 100.5f, "0", 0, engine::Color::red()},  // -0.5 is not "-0"
                    HealthCase{180, Act::Heal, 50, "200", 200, kOwnColor},            // capped at the maximum
                    HealthCase{100, Act::Heal, -10, "90", 90, kOwnColor},             // a loss is a hit
                    HealthCase{3, Act::Starve, -5, "-2", -2, engine::Color::red()}));

}  // namespace
