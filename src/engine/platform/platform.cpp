/*
 * Runs SDL2 for the engine: start brings up the subsystems, openWindow finds a working OpenGL
 * context, and pumpEvents carries events to the world. The window, context, gamepads and sound
 * hold belong to State, whose destructor gives them back, so a start that fails halfway needs no
 * cleanup of its own. pumpEvents acts on window, lifecycle and gamepad connection events itself,
 * collects input through translateEvent, and posts it to the router only after the screen and the
 * mouse capture are up to date.
 */
#include "engine/platform/platform.h"

#include "engine/system/links.h"

#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/platform/event_translation.h"
#include "engine/ui/screen.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

namespace {

// start inits with this mask and State's destructor quits with it; SDL counts both, so they must
// stay equal.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

#if defined(__ANDROID__)
constexpr bool kPhone = true;
#else
constexpr bool kPhone = false;
#endif

// SDL falls back to drawing into memory when no display answers; a player
// would see nothing, so that counts as no display unless asked for by name.
bool displayFound() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL's own fallback to one of these two drivers fails here, whereas SDL_VIDEODRIVER=dummy
    // lets a headless run pass.
    return asked && name == asked;
}

}  // namespace

// The current context's renderer, as the driver names it.
std::string rendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool softwareRenderer() {
    std::string name = rendererName();
    // Searched for as parts of the name, because drivers add details around it. A driver that
    // gives no name is taken for hardware.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// Made only after SDL_InitSubSystem has succeeded, so the destructor can quit kSubsystems without
// asking. Between calls to create, window and context are either both set or both null.
struct Platform::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = true;
    int multisamples = 0;
    bool closeRequested = false;
    // Kept apart from background, since either can end while the other lasts; suspended() joins
    // them.
    bool minimized = false;
    bool background = false;
    // What SDL last accepted, not what the screen wants; pumpEvents compares the two.
    bool pointerCaptured = false;
    bool fullscreen = false;
    std::vector<SDL_GameController*> controllers;
    std::vector<InputEvent> events;
    double secondsPerTick = 0.0;
    bool screenKnown = false;  // density and insets are asked for again only when the size changes
    bool soundHeld = false;
    std::thread soundRelease;

    ~State() {
        // The thread is inside SDL, so it must end before anything below shuts SDL down;
        // destroying a joinable std::thread would also end the program.
        if (soundRelease.joinable()) soundRelease.join();
        if (soundHeld) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        // SDL_Quit stops every subsystem whatever its count, so it waits until nobody else holds
        // one.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    bool create(const WindowOptions& options, bool es, int samples, bool hidden, std::string& error) {
        // Attributes outlast a window, and openWindow may come here several times, so each try
        // starts from SDL's defaults. They have to be set before the window is made, because its
        // pixel format follows from them.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen || kPhone) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (hidden) flags |= SDL_WINDOW_HIDDEN;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
        if (!window) {
            error = SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = SDL_GetError();
            // Leaves nothing behind, so that the next try begins without a window.
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        gles = es;
        multisamples = samples > 1 ? samples : 0;
        fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        return true;
    }

    // OpenGL ES 3.0, else desktop OpenGL 3.3 core; `esError` and `error` say why not.
    bool createEither(const WindowOptions& options, int samples, bool hidden, std::string& esError,
                      std::string& error) {
        // The desktop try runs only when ES has failed, and by then create has removed the failed
        // window.
        return create(options, true, samples, hidden, esError) || create(options, false, samples, hidden, error);
    }

    void destroyWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }

    // The floor of 1 keeps a size of 0 from causing a division by zero. A 1280x720 window with a
    // 2560x1440 drawable gives 2 pixels per point both ways.
    PointerSpace pointerSpace() const {
        PointerSpace space;
        int pw = 1, ph = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &pw, &ph);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        space.width = std::max(dw, 1);
        space.height = std::max(dh, 1);
        space.pixelsPerPointX = static_cast<float>(space.width) / static_cast<float>(std::max(pw, 1));
        space.pixelsPerPointY = static_cast<float>(space.height) / static_cast<float>(std::max(ph, 1));
        return space;
    }

    void refreshScreen(Screen& screen, const PointerSpace& space) {
        // Density can change with the monitor while the size stays, so a display change clears
        // screenKnown to get past this line.
        if (screenKnown && screen.width == space.width && screen.height == space.height) return;
        screenKnown = true;
        screen.width = space.width;
        screen.height = space.height;
        float dpi = 0.0f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f))
            dpi = kPhone ? 160.0f : 96.0f;
        // A desktop is seen from twice a phone's distance: its usual 96 dpi
        // counts as a phone's 160, one pixel per dp. High-density screens
        // count in drawable pixels.
        if (!kPhone) dpi = dpi * (160.0f / 96.0f) * space.pixelsPerPointX;
        // On a desktop, 96 dpi has become 160 at one pixel per point and 320 at two; a phone's
        // value stays as reported.
        screen.dpi = dpi;
        // SDL2 reports no notches; phones with one need the system's insets here.
        screen.safeArea = {};
    }

    void setFocus(Screen& screen, bool focused, const char* why) {
        // Several events can tell of one change, as minimising also takes the focus; only the
        // first is logged.
        if (screen.focused == focused) return;
        screen.focused = focused;
        log::info("{}: {}", focused ? "focus back" : "focus lost", why);
    }

    void windowEvent(const SDL_WindowEvent& w, Screen& screen) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                setFocus(screen, false, "the window went to the back");
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                setFocus(screen, true, "the window is in front");
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized = true;
                setFocus(screen, false, "the window was minimised");
                break;
            // Focus is not given back here: that comes with FOCUS_GAINED, and a restored window
            // need not be the one in front.
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimized = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested = true;
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                screenKnown = false;
                break;
            default:
                break;
        }
    }

    // SDL gives a device index when a gamepad arrives but an instance id when it leaves, which is
    // why controllerRemoved searches by id. A pad has to be opened before SDL reports its buttons
    // and axes.
    void controllerAdded(int deviceIndex) {
        if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
            controllers.push_back(c);
            log::info("gamepad connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
        }
    }

    void controllerRemoved(SDL_JoystickID id) {
        std::erase_if(controllers, [id](SDL_GameController* c) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
            // erase_if asks once for each element, so a gamepad is closed once, just before its
            // pointer is dropped.
            SDL_GameControllerClose(c);
            log::info("gamepad disconnected");
            return true;
        });
    }

    bool isFullscreenShortcut(const SDL_KeyboardEvent& k) const {
        // Without the repeat check, holding F11 would flip the window back and forth.
        if (kPhone || k.repeat) return false;
        SDL_Keycode key = k.keysym.sym;
        return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
    }
};

Platform::Platform(std::unique_ptr<State> state) : state_(std::move(state)) {
    // Where a window exists the system opens links its own way (on phones
    // too); the address has passed the http(s) check before it gets here.
    setLinkOpener([](std::string_view url) {
        // A string_view need not end in a zero byte, and SDL needs text that does.
        const std::string address(url);
        if (SDL_OpenURL(address.c_str()) != 0)
            log::warning("open link: {} could not be opened: {}", address, SDL_GetError());
    });
}

// Clears the opener while SDL is still up: state_ is destroyed only after this body has run.
Platform::~Platform() {
    setLinkOpener({});
}

std::filesystem::path Platform::userDataFolder() const {
    char* folder = SDL_GetPrefPath("", "deerhunt");
    if (!folder) return {};
    std::filesystem::path path = folder;
    // SDL allocated the string; path holds its own copy by now.
    SDL_free(folder);
    return path;
}

std::unique_ptr<Platform> Platform::start(std::string& error, bool holdSound) {
    // Fingers come as fingers and the mouse as the mouse: no made-up copies of either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (kPhone) SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here on, a return with null lets State undo the init above; before this point there was
    // nothing to undo.
    auto state = std::make_unique<State>();
    if (!displayFound()) {
        error = "no display: SDL found only its '" + std::string(SDL_GetCurrentVideoDriver()) + "' video driver";
        return nullptr;
    }
    state->secondsPerTick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    // Held until releaseSound(): see there.
    state->soundHeld = holdSound && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return std::unique_ptr<Platform>(new Platform(std::move(state)));
}

std::unique_ptr<Platform> Platform::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Platform> platform = start(error, false);
    if (!platform || !platform->openWindow(options, error)) return nullptr;
    return platform;
}

// Makes up to three rounds of tries, each ES first and then desktop GL: a hidden plain window to
// look at the renderer, the real one with samples, and a plain one when samples were refused or
// too slow. On a desktop GPU with 4 samples the first is thrown away and the second kept; with
// llvmpipe the first is simply shown.
bool Platform::openWindow(const WindowOptions& options, std::string& error) {
    State* state = state_.get();
    std::string esError;
    // Smooth edges (4x multisampling) where the context offers it, else plain.
    int samples = std::max(options.multisamples, 0);
    bool made = false;
    if (samples > 1 && !options.softwareMultisamples && !kPhone) {
        // A software renderer pays for every sample on the CPU (and sets up
        // multisampling slowly): a desktop first asks for a plain context in a
        // hidden window, keeps it where a software renderer answers, and else
        // makes the window again with samples (GPUs resolve 4x for next to
        // nothing). Phones have GPUs: they ask for samples at once (an
        // emulator's software one is caught below).
        made = state->createEither(options, 0, true, esError, error);
        if (made && softwareRenderer()) {
            log::info("software renderer ({}): drawing without multisampling", rendererName());
            SDL_ShowWindow(state->window);
        } else if (made) {
            state->destroyWindow();
            made = false;
        }
    }
    if (!made) {
        made = state->createEither(options, samples, false, esError, error);
        // A phone's software GPU (an emulator's) shows only once the context exists.
        if (made && samples > 1 && !options.softwareMultisamples && softwareRenderer()) {
            log::info("software renderer ({}): drawing without multisampling", rendererName());
            state->destroyWindow();
            made = false;
        }
    }
    if (!made && samples > 1) made = state->createEither(options, 0, false, esError, error);
    if (!made) {
        error = "no OpenGL ES 3.0 (" + esError + ") and no OpenGL 3.3 (" + error + ")";
        return false;
    }
    // -1 asks for adaptive sync, which shows a late frame at once; where the driver refuses it,
    // ordinary sync is asked for with 1. With vsync off, a refusal changes nothing here.
    if (SDL_GL_SetSwapInterval(options.vsync ? -1 : 0) != 0 && options.vsync) SDL_GL_SetSwapInterval(1);
    log::info("window open on {}: {} context, {}x multisampling", SDL_GetCurrentVideoDriver(),
              state->gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", state->multisamples);
    return true;
}

void Platform::pumpEvents(World& world) {
    State& s = *state_;
    Screen& screen = screenOf(world);
    PointerSpace space = s.pointerSpace();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                s.closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                s.windowEvent(e.window, screen);
                // Events later in the same queue belong to the new size, so the scale is taken
                // again at once.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) space = s.pointerSpace();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                s.background = true;
                s.setFocus(screen, false, "the app went to the background");
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                s.background = false;
                s.setFocus(screen, true, "the app is in the foreground");
                break;
            case SDL_APP_LOWMEMORY:
                log::warning("the system is low on memory");
                break;
            case SDL_CONTROLLERDEVICEADDED:
                s.controllerAdded(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                s.controllerRemoved(e.cdevice.which);
                break;
            case SDL_KEYDOWN:
                if (s.isFullscreenShortcut(e.key)) {
                    toggleFullscreen();
                    // Skips translateEvent, so the game does not see the key press that toggled
                    // the window.
                    continue;
                }
                break;
            default:
                break;
        }
        translateEvent(e, space, s.events);
    }
    s.refreshScreen(screen, space);
    // Menus, panels and a window in the back get the mouse back.
    bool capture = !kPhone && screen.pointerCaptureWanted && screen.focused && !suspended();
    // pointerCaptured changes only when SDL agrees, so a refused switch is tried again at the next
    // pump.
    if (capture != s.pointerCaptured && SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE) == 0) {
        s.pointerCaptured = capture;
        log::info("mouse {}", capture ? "held for looking" : "released");
    }
    if (!s.events.empty()) {
        InputRouter& router = inputOf(world);
        for (const InputEvent& ev : s.events) router.post(ev);
        s.events.clear();
    }
}

void Platform::releaseSound() {
    State& s = *state_;
    // A second call, or one on a platform that holds no sound, does nothing. soundHeld is cleared
    // before the thread starts, so the destructor joins the thread and does not quit audio a
    // second time.
    if (!s.soundHeld || s.soundRelease.joinable()) return;
    s.soundHeld = false;
    // When it is the last hold, SDL waits for its device watcher to notice (up to 0.1 s).
    s.soundRelease = std::thread([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
}

bool Platform::closeRequested() const {
    return state_->closeRequested;
}
bool Platform::suspended() const {
    return state_->minimized || state_->background;
}
void Platform::waitForEvents(int milliseconds) {
    // With a null event SDL leaves what came in the queue, where pumpEvents finds it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}
void Platform::present() {
    SDL_GL_SwapWindow(state_->window);
}

void Platform::toggleFullscreen() {
    if (kPhone) return;
    State& s = *state_;
    Uint32 flag = s.fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Flips only when SDL did, so the next toggle asks for the opposite of what is on screen.
    if (SDL_SetWindowFullscreen(s.window, flag) == 0) s.fullscreen = !s.fullscreen;
}

bool Platform::gles() const {
    return state_->gles;
}
Platform::ProcAddressLoader Platform::procAddressLoader() const {
    return &SDL_GL_GetProcAddress;
}

double Platform::now() const {
    // The counter starts at an arbitrary point, so only differences mean something: at 10000000
    // ticks a second, 500000 ticks are 0.05 s.
    return static_cast<double>(SDL_GetPerformanceCounter()) * state_->secondsPerTick;
}

}  // namespace engine
