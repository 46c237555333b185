// The drawing benches' off-screen OpenGL context: one for the whole run, opened at first use and kept
// open to the end, so that every case measures drawing and not the context's start.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Window.h"

namespace bench {

inline GlRenderer* OffscreenRenderer(benchmark::State& state) {
    static std::string error;
    static Window* window = [] {
        Window::ChooseOffscreenWithoutDisplay();
        Window::Options options;
        options.Hidden = true;
        return Window::Open(options, error).release();
    }();
    static GlRenderer* renderer = window ? GlRenderer::Create(error).release() : nullptr;
    if (!renderer) state.SkipWithError(("no OpenGL context off-screen: " + error).c_str());
    return renderer;
}

} // namespace bench
