/*
 * Saves numbered pictures as the director moves through hunts and results. endFrame handles an
 * unseen result first, then the hunt's timer, and both share one running number, so file names
 * follow the order of play.
 */
#include "app/autoplay/play_pictures.h"

#include "app/autoplay/autoplay_director.h"
#include "engine/log/log.h"
#include "engine/render/png_file.h"
#include "engine/render/render_system.h"

#include <fmt/format.h>

#include <filesystem>

namespace autoplay {

namespace {
constexpr float kEverySeconds = 12.0f;  // of a hunt
constexpr float kFirstAfter = 2.0f;
}  // namespace

void PlayPictures::save(engine::World& world, const std::string& name) {
    auto* render = world.findSystem<engine::RenderSystem>();
    engine::Picture frame;
    if (!render || !render->readPixels(frame)) return;
    // Taking an error code keeps a folder failure from throwing in mid-frame.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::string path = (std::filesystem::path(folder_) / name).string();
    if (engine::writePng(path, frame)) engine::log::info("autoplay picture {}", path);
}

void PlayPictures::endFrame(engine::World& world) {
    if (director_.results().size() > resultsSeen_) {
        // The result screen opens a moment after the last kill; wait for it to show.
        if (!director_.resultScreenShown()) return;
        resultsSeen_ = director_.results().size();
        const MissionResult& r = director_.results().back();
        save(world, fmt::format("mission{}_{:02}_{}.png", r.mission, ++taken_, r.won ? "won" : "lost"));
        nextAt_ = 0.0f;
        return;
    }
    if (!director_.hunting()) {
        // Reset between hunts: pictures fall due at about 2, 14 and 26 seconds of the hunt.
        nextAt_ = kFirstAfter;
        return;
    }
    if (director_.huntSeconds() < nextAt_) return;
    save(world, fmt::format("mission{}_{:02}_hunt.png", director_.mission(), ++taken_));
    nextAt_ = director_.huntSeconds() + kEverySeconds;
}

}  // namespace autoplay
