/*
 * Keeps the run's settings and its request to end in one state object, which plain getters and
 * setters read and write. A request to end has two sources, the flag set by Quit and the one set
 * by the signal handler, and QuitRequested joins them.
 */
#include "platform/Application.h"

#include <algorithm>
#include <csignal>

#include "platform/Log.h"

namespace {
struct State {
    int TargetFrameRate = -1;
    bool Quit = false;
    bool FullScreen = false;
    int Quality = 2;
    int Width = 1280, Height = 720;
    bool Headless = true;
};
// Built on the first call, so code that runs during static initialisation can already use it.
State& S() {
    static State state;
    return state;
}

// Kept apart from State: a signal handler may only set a flag of this type.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void OnStopSignal(int) { stopSignalled = 1; }
} // namespace

namespace Application {
std::string Version() {
#ifdef FRONTLINE_VERSION
    return FRONTLINE_VERSION;
#else
    return "0.0.0";
#endif
}
int TargetFrameRate() { return S().TargetFrameRate; }
void SetTargetFrameRate(int fps) { S().TargetFrameRate = fps; }
void Quit() { S().Quit = true; }
bool QuitRequested() { return S().Quit || stopSignalled != 0; }
void QuitOnStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;          // the next one is the default: an end at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
// Takes back only a request made through Quit; once a stop signal has arrived, QuitRequested stays
// true.
void ClearQuit() { S().Quit = false; }
bool FullScreen() { return S().FullScreen; }
void SetFullScreen(bool on) { S().FullScreen = on; }
int QualityLevel() { return S().Quality; }
void SetQualityLevel(int level) {
    // A level out of range is logged and still applied at the nearest end: 7 is stored as 4, -1 as
    // 0.
    if (level < 0 || level > 4) Log::Write("quality level ", level, " is outside 0..4; clamped");
    S().Quality = std::clamp(level, 0, 4);
}
int ScreenWidth() { return S().Width; }
int ScreenHeight() { return S().Height; }
void SetScreenSize(int width, int height) {
    S().Width = width;
    S().Height = height;
}
bool Headless() { return S().Headless; }
void SetHeadless(bool headless) { S().Headless = headless; }
} // namespace Application
