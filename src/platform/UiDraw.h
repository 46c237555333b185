#pragma once
#include <functional>

struct ImDrawList;
struct TextureRef;
class Font;
class UiSystem;

// Turns the shown UI into Dear ImGui draw commands: images and panels as (textured) rectangles,
// texts as glyph quads from their font's atlas. Building needs no window; the renderer draws the
// list over the 3D scene with its ImGui back end.
namespace UiDraw {

using TextureId = void*;        // ImTextureID

// What the renderer supplies: its textures, made on demand.
struct Textures {
    // A named texture (Image sprites, RawImage textures); null draws the plain colour instead.
    std::function<TextureId(const TextureRef&)> Named;
    // A font's glyph atlas (Font::AtlasRgba, AtlasWidth x AtlasHeight); upload it again whenever
    // Font::AtlasVersion() has moved since the last upload. Null (or no function) leaves texts out.
    std::function<TextureId(Font&)> Glyphs;
};

// Appends the UI of the world, bottom first, to the list in ImGui's pixels (origin top left, y
// down) for the application's screen size. Untextured rectangles use the list's current texture at
// its shared data's white pixel (TexUvWhitePixel): a list of an ImGui frame, or one whose caller
// pushed a white texture. Call it after the UI system's EndFrame.
void Build(ImDrawList& list, const UiSystem& ui, const Textures& textures);

} // namespace UiDraw
