#pragma once
// The platform: the window with its OpenGL context, the event pump and the
// app's lifecycle, on SDL2. Nothing outside this folder sees SDL.
//
// Each pumpEvents() turns the window system's events into InputEvents for the
// world's input router (keys by their SDL names, window pixels with the
// origin top-left, fingers by finger id, gamepads opened when they connect)
// and keeps the world's Screen current: size in drawable pixels, density and
// focus. Losing focus or going to the background clears Screen::focused and
// logs a line; what the game does then (pause, save) is the game's business.
// F11 and Alt+Enter toggle fullscreen on desktops.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

struct WindowOptions {
    std::string title = "Deerhunt";
    int width = 1280;  // window size in points on desktops; phones are always fullscreen
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int multisamples = 4;               // samples per pixel for smooth edges; 0: none (fallen back to when refused)
    bool softwareMultisamples = false;  // multisample on a software renderer too (slow: it shades every sample)
};

class Platform {
public:
    using ProcAddressLoader = void* (*)(const char* name);

    // start() (holding no sound) and openWindow() in one. Null, with the
    // reason in `error`, when no display or GL context is to be had.
    static std::unique_ptr<Platform> open(const WindowOptions& options, std::string& error);
    // SDL without a window yet, so other work can go on while the window and
    // its context open (a driver's start is slow and single-threaded). Null,
    // with the reason, when no display is to be had: SDL's offscreen and dummy
    // drivers count only when SDL_VIDEODRIVER names them. `holdSound`: a sound
    // device is to be opened; see releaseSound().
    static std::unique_ptr<Platform> start(std::string& error, bool holdSound);
    // Once, before anything else but userDataFolder() and releaseSound().
    // False, with the reason, when no GL context is to be had.
    bool openWindow(const WindowOptions& options, std::string& error);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    void pumpEvents(World& world);
    // The system's folder for this user's data of the game (SDL_GetPrefPath:
    // right on phones; ~/.local/share/deerhunt/ on Linux); empty when SDL has none.
    std::filesystem::path userDataFolder() const;
    // A platform started with holdSound holds SDL's sound system up until
    // this is called, once the sound device has been asked for: a device that
    // does not open then gives its hold back at once, and the last hold goes
    // on a worker thread, because stopping SDL's sound waits for its device
    // watcher (up to 0.1 s) and that must not hold the first frame.
    void releaseSound();
    // The window was closed (or the system ends the app): stop the run.
    bool closeRequested() const;
    // Minimised or in the background: draw nothing, the GL context may be gone.
    bool suspended() const;
    // Sleeps until an event comes or the time is up (while suspended).
    void waitForEvents(int milliseconds);
    // Shows the frame drawn into the back buffer.
    void present();
    void toggleFullscreen();

    // The context: OpenGL ES 3.0, else desktop OpenGL 3.3 core.
    bool gles() const;
    ProcAddressLoader procAddressLoader() const;
    // Monotonic seconds, for frame times.
    double now() const;

private:
    struct State;
    explicit Platform(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
