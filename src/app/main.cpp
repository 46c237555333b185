// The program: reads the command line, opens the settings, and runs the world headless or in a window.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "platform/Application.h"
#include "platform/DataError.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "frontline: %s\n", message.c_str());
    return 2;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int RunHeadless(const CommandLine& cl) {
    World world;
    try {
        world.StartIn(cl.Scene);
    } catch (const DataError& e) {
        return Fail(std::string("the game data is broken: ") + e.what());
    }
    while (!Application::QuitRequested() && (cl.Seconds < 0 || world.Now() < cl.Seconds)) world.Frame();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto exitCode = ParseCommandLine(argc, argv, cl)) return *exitCode;

    Resources::SetDataDir(cl.DataDir.empty() ? Resources::FindDefaultDataDir(argv[0]) : cl.DataDir);
    if (!cl.Scene.empty() && !SceneLoader::SceneExists(cl.Scene))
        return Fail("no scene named \"" + cl.Scene + "\" in " + Resources::Path("scenes"));

    if (!cl.Headless) {
        if (!HasDisplay()) return Fail("no display found (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
        return Fail("this build has no window yet; run with --headless");
    }
    Application::SetHeadless(true);

    const std::string prefsPath = cl.PrefsFile.empty() ? Prefs::DefaultPath() : cl.PrefsFile;
    if (!prefsPath.empty()) Prefs::Open(prefsPath);
    const auto seed = cl.Seed.value_or(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::Seed(seed);
    return RunHeadless(cl);
}
