#pragma once
// Pictures drawn off-screen with OpenGL for tests: one context for the test program, a screen size
// for a test, and a fixture that reads the pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/MathTypes.h"
#include "platform/RenderSystem.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Window.h"

// The screen size for a test (after its world is made: a new test world resets it), put back
// afterwards.
struct ScreenSize {
    int Width = Application::ScreenWidth(), Height = Application::ScreenHeight();
    ScreenSize(int w, int h) { Application::SetScreenSize(w, h); }
    ~ScreenSize() { Application::SetScreenSize(Width, Height); }
};

// One off-screen context for the test program. It is never closed: closing unloads the driver,
// whose own allocations the leak checker would then report as ours.
struct Gpu {
    std::unique_ptr<Window> Surface;
    std::unique_ptr<GlRenderer> Renderer;
    std::string Error;
    static Gpu& Get() {
        static Gpu* gpu = [] {
            auto* g = new Gpu();
            Window::ChooseOffscreenWithoutDisplay();
            Window::Options options;
            options.Hidden = true;
            options.Width = 320;
            options.Height = 240;
            g->Surface = Window::Open(options, g->Error);
            if (g->Surface) g->Renderer = GlRenderer::Create(g->Error);
            return g;
        }();
        return *gpu;
    }
};

struct Rgb {
    int R, G, B;
};

class Drawing : public testing::Test {
protected:
    void SetUp() override {
        if (!Gpu::Get().Renderer) GTEST_SKIP() << "no OpenGL 3.3 context could be made off-screen: " << Gpu::Get().Error;
        RenderSystem::SetBackend(Gpu::Get().Renderer.get());
    }
    // Small pictures draw quickly; after the test's world is made, which resets the size.
    void Small() { screen = std::make_unique<ScreenSize>(320, 240); }
    void TearDown() override {
        RenderSystem::SetBackend(nullptr);
        screen.reset();
    }
    void Grab() { pixels = Gpu::Get().Renderer->ReadPixels(width, height); }
    // A pixel by screen point (from the bottom left), as the last Grab read it.
    Rgb At(Vector2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1), y = std::clamp(height - 1 - static_cast<int>(p.y), 0, height - 1);
        const uint8_t* c = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {c[0], c[1], c[2]};
    }
    void Keep(const char* name) {
        // FRONTLINE_SHOTS=dir keeps the pictures for a person to look at.
        if (const char* dir = std::getenv("FRONTLINE_SHOTS")) {
            std::string error;
            Gpu::Get().Renderer->SaveScreenshot((std::filesystem::path(dir) / name).string(), error);
        }
    }

    std::unique_ptr<ScreenSize> screen;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

