/*
 * Opens the SDL window with its OpenGL context and keeps the rest of the program in step with it.
 * Open starts SDL's video, creates window and context in that order, and hands back a Window only
 * once the GL version has been checked. After that the owner calls PumpEvents and Present by
 * turns. PumpEvents passes events to the listener, re-measures on a size change and then takes up
 * a changed full-screen flag; UpdateSize passes the measured size on to Application.
 */
#include "platform/sdl/Window.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#include <vector>
#endif

#include "platform/Application.h"
#include "platform/Log.h"

namespace {
#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps blocks from its start-up for the life of the process, and the loader drops
// the driver when the window closes, which leaves those blocks unreachable and named by no stack:
// the sanitizer build's leak check would fail every drawing run on them. Kept loaded to the end,
// the driver's blocks stay reachable, and the game's own leaks are still found.
void KeepGlDriverLoaded() {
    std::vector<std::string> drivers;
    // The walk only gathers names, and the dlopen calls come after it. The callback is a plain C
    // function pointer, so the lambda can capture nothing and gets the vector through the void
    // pointer. Returning 0 goes on to the next library; any other value would end the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD loads nothing new, it only finds a library already in the process; RTLD_NODELETE
    // then marks it never to be unloaded. The handle is not needed again.
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepGlDriverLoaded() {}
#endif
} // namespace

bool Window::HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

void Window::ChooseOffscreenWithoutDisplay() {
    // The last argument 0 leaves a driver the user has chosen in place. SDL reads the variable
    // when its video starts, so this has to run before Open.
    if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start its video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const char* driverName = SDL_GetCurrentVideoDriver();
    w->driver = driverName ? driverName : "";
    w->offscreen = w->driver == "offscreen" || w->driver == "dummy";

    // SDL applies these when it creates the window and the context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->fullScreen = Application::FullScreen() && !options.Hidden;
    if (w->fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.Width, options.Height, flags);
    if (!w->window) {
        error = std::string("SDL could not open a window (driver \"") + w->driver + "\"): " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        error = std::string("no OpenGL 3.3 core context (driver \"") + w->driver + "\"): " + SDL_GetError();
        return nullptr;      // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    KeepGlDriverLoaded();
    // epoxy gives ten times the major version plus the minor: 3.1 comes as 31, is refused, and is
    // printed as 31 / 10 and 31 % 10. It asks the current context, hence SDL_GL_MakeCurrent first.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + "; 3.3 is needed";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);           // where it is refused, the frame-rate cap still holds
    w->UpdateSize();
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for. Either may be null when Open gave up
    // halfway.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// At twice the density, a window of 1280 by 720 points has a drawable of 2560 by 1440 pixels.
// Where SDL gives no drawable size, the point size stands in, as if the density were one.
void Window::UpdateSize() {
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        drawableWidth = pointWidth;
        drawableHeight = pointHeight;
    }
    Application::SetScreenSize(drawableWidth, drawableHeight);
}

void Window::FollowFullScreenFlag() {
    if (offscreen || Application::FullScreen() == fullScreen) return;
    // Noted before SDL is asked, so a change that fails is logged once and not tried again at
    // every pump.
    fullScreen = Application::FullScreen();
    if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Write("the window could not change to ", fullScreen ? "full screen" : "a window", ": ", SDL_GetError());
    UpdateSize();
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit does not end the loop: the events behind it still reach the listener. Nothing
        // sets closed back, so every later call returns false too.
        if (e.type == SDL_QUIT) closed = true;
        // Measured before the listener gets the event, so a listener that asks for the size gets
        // the new one.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateSize();
        if (eventListener) eventListener(e);
    }
    FollowFullScreenFlag();
    return !closed;
}

// With a swap interval of 1 this may wait for the display's next refresh.
void Window::Present() { SDL_GL_SwapWindow(window); }
