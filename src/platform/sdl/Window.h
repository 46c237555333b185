#pragma once
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

// The program's window and its OpenGL 3.3 core context. With no display (or SDL_VIDEODRIVER=
// offscreen) it opens an off-screen EGL context instead, which draws just the same into the
// renderer's own framebuffer. It reports the drawable size to Application, follows the
// full-screen flag, and hands every event to the listener (the input layer).
class Window {
public:
    struct Options {
        std::string Title = "Frontline";
        int Width = 1280, Height = 720;  // points; the drawable may hold more pixels (high DPI)
        bool Hidden = false;             // screenshots and tests: a context, no window shown
        bool Resizable = true;
    };

    // nullptr and the reason in error when no context can be made.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles what is waiting; false once the window has been closed.
    bool PumpEvents();
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { eventListener = std::move(listener); }
    void Present();                      // shows the frame just drawn
    int DrawableWidth() const { return drawableWidth; }     // pixels
    int DrawableHeight() const { return drawableHeight; }
    int PointWidth() const { return pointWidth; }           // SDL's window coordinates (the mouse's)
    int PointHeight() const { return pointHeight; }
    bool Offscreen() const { return offscreen; }

    // No display (DISPLAY and WAYLAND_DISPLAY unset): use the off-screen driver unless one is set.
    static void ChooseOffscreenWithoutDisplay();
    static bool HasDisplay();

private:
    Window() = default;
    void UpdateSize();
    void FollowFullScreenFlag();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::function<void(const SDL_Event&)> eventListener;
    int drawableWidth = 0, drawableHeight = 0;
    int pointWidth = 0, pointHeight = 0;
    bool fullScreen = false;
    bool offscreen = false;
    bool closed = false;
    std::string driver;
};
