/*
 * Turns the UI system's shown elements into ImGui draw commands in three steps. Build first
 * collects the elements and prepares a job for each printable text, then bakes the glyphs of all
 * jobs, and only then emits rectangles and glyph quads in the collected order. Baking comes first
 * because a quad's texture coordinates depend on where its glyph sits in the atlas and on the
 * atlas size, both of which later baking could change.
 */
#include "platform/UiDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/UiSystem.h"

// The header names the id type without including ImGui, so a build of ImGui with another id type
// has to stop here rather than at a cast.
static_assert(std::is_same_v<ImTextureID, UiDraw::TextureId>, "UiDraw hands out ImGui's texture ids");

namespace {

ImU32 Pack(const Color& c) {
    // Clamping comes before scaling so that a component above 1 cannot spill into its neighbour's
    // bits; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return IM_COL32(byte(c.R), byte(c.G), byte(c.B), byte(c.A));
}

Color Times(const Color& a, const Color& b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }

struct Item {
    const Object* Element;
    UiLayout Layout;
};

// A text ready to print: its font, its pixel size and its lines.
struct TextJob {
    const Text* Source;
    ScreenRect Rect;
    Font* Face;
    int Pixels;
    std::vector<TextLine> Lines;
};

class Builder {
public:
    Builder(ImDrawList& list, const UiDraw::Textures& textures, float screenHeight)
        : list(list), textures(textures), height(screenHeight) {}

    // Layouts have y going up and ImGui has it going down, so the rectangle's upper edge gives the
    // smaller y: at height 1080, a rectangle from y 100 to 200 runs from 880 to 980.
    ImVec2 TopLeft(const ScreenRect& r) const { return {r.Min.x, height - r.Max.y}; }
    ImVec2 BottomRight(const ScreenRect& r) const { return {r.Max.x, height - r.Min.y}; }

    // Falls back to a plain filled rectangle when there is no texture, no Named function, or the
    // function returns null. A fully transparent colour adds nothing to the list.
    void Rect(const ScreenRect& r, const TextureRef* texture, const Color& color) {
        if (color.A <= 0.f) return;
        UiDraw::TextureId id = texture && *texture && textures.Named ? textures.Named(*texture) : nullptr;
        if (id) list.AddImage(id, TopLeft(r), BottomRight(r), ImVec2(0, 0), ImVec2(1, 1), Pack(color));
        else list.AddRectFilled(TopLeft(r), BottomRight(r), Pack(color));
    }

    void Graphics(const Item& item) {
        const Object& o = *item.Element;
        const Button* button = o.GetComponent<Button>();
        // A disabled button must neither tint nor swap the sprite, so it is treated as absent.
        if (button && !button->Enabled()) button = nullptr;
        const Color tint = button ? button->CurrentTint() : Color{};
        const TextureRef* swapped = button ? button->CurrentSprite() : nullptr;
        if (const Image* image = o.GetComponent<Image>(); image && image->Enabled())
            Rect(item.Layout.Rect, swapped ? swapped : &image->Sprite, Times(image->Color, tint));
        if (const RawImage* raw = o.GetComponent<RawImage>(); raw && raw->Enabled())
            Rect(item.Layout.Rect, &raw->Texture, Times(raw->Color, tint));
    }

    // Bakes every glyph a text needs, so that the atlas has its final size before any quad is made.
    static std::optional<TextJob> Prepare(const Item& item) {
        const Text* text = item.Element->GetComponent<Text>();
        if (!text || !text->Enabled() || text->Value.empty() || text->Color.A <= 0.f) return std::nullopt;
        Font* face = Font::Get(text->Font.Name);
        // The canvas scale is applied to the font size here, so glyphs are baked at their real
        // pixel size instead of being stretched: size 20 at a unit of 1.5 bakes at 30 pixels.
        const int pixels = static_cast<int>(std::lround(static_cast<float>(text->FontSize) * item.Layout.Unit.y));
        if (!face || pixels <= 0) return std::nullopt;
        TextJob job{text, item.Layout.Rect, face, pixels, {}};
        job.Lines = face->BreakLines(text->Value, static_cast<float>(pixels), text->Wrap ? item.Layout.Rect.Size().x : 0.f);
        return job;
    }

    static void Bake(const TextJob& job) {
        // NextCodepoint moves i past the character it reads, which is why the loop has no step of
        // its own.
        for (const TextLine& line : job.Lines)
            for (std::size_t i = line.Begin; i < line.End;) job.Face->Bake(NextCodepoint(job.Source->Value, i), job.Pixels);
    }

    void Print(const TextJob& job) {
        // The atlas is asked for after all baking is done, so what the renderer supplies can
        // already hold this text's glyphs.
        UiDraw::TextureId atlas = textures.Glyphs ? textures.Glyphs(*job.Face) : nullptr;
        if (!atlas) return;
        const float size = static_cast<float>(job.Pixels);
        const float lineHeight = job.Face->LineHeight(size);
        const float block = lineHeight * static_cast<float>(job.Lines.size());
        const int align = static_cast<int>(job.Source->Alignment);
        // The alignment counts row by row, three to a row: 5 gives column 2 and row 1, the right
        // edge at middle height.
        const int column = align % 3, row = align / 3;          // 0 left / upper, 1 centre, 2 right / lower
        const ImVec2 topLeft = TopLeft(job.Rect), bottomRight = BottomRight(job.Rect);
        float top = topLeft.y;
        if (row == 1) top = (topLeft.y + bottomRight.y - block) * 0.5f;
        if (row == 2) top = bottomRight.y - block;
        const ImVec2 atlasSize(static_cast<float>(job.Face->AtlasWidth()), static_cast<float>(job.Face->AtlasHeight()));
        const ImU32 color = Pack(job.Source->Color);
        const std::string_view s = job.Source->Value;

        list.PushTextureID(atlas);
        for (std::size_t n = 0; n < job.Lines.size(); ++n) {
            const TextLine& line = job.Lines[n];
            float pen = topLeft.x;
            if (column == 1) pen = (topLeft.x + bottomRight.x - line.Width) * 0.5f;
            if (column == 2) pen = bottomRight.x - line.Width;
            // Baselines and pen positions are rounded to whole pixels so that glyphs baked at this
            // size are not blurred by sampling between texels.
            const float baseline = std::round(top + job.Face->Ascent(size) + lineHeight * static_cast<float>(n));
            std::size_t i = line.Begin;
            char32_t c = i < line.End ? NextCodepoint(s, i) : 0;
            while (c) {
                // The following character is read ahead because Advance takes the pair; at the end
                // of a line it is 0, which also ends the loop.
                const char32_t next = i < line.End ? NextCodepoint(s, i) : 0;
                const Font::Glyph& g = job.Face->Bake(c, job.Pixels);
                // A glyph without width, such as a space, draws nothing but still moves the pen
                // below.
                if (g.Size.x > 0.f) {
                    const ImVec2 a(std::round(pen) + g.Offset.x, baseline + g.Offset.y);
                    const ImVec2 b(a.x + g.Size.x, a.y + g.Size.y);
                    const ImVec2 uvA(g.AtlasPosition.x / atlasSize.x, g.AtlasPosition.y / atlasSize.y);
                    const ImVec2 uvB((g.AtlasPosition.x + g.Size.x) / atlasSize.x, (g.AtlasPosition.y + g.Size.y) / atlasSize.y);
                    // One quad takes six indices and four vertices; PrimRectUV writes into this
                    // reservation and does not make its own.
                    list.PrimReserve(6, 4);
                    list.PrimRectUV(a, b, uvA, uvB, color);
                }
                pen += job.Face->Advance(c, next, size);
                c = next;
            }
        }
        list.PopTextureID();
    }

private:
    ImDrawList& list;
    const UiDraw::Textures& textures;
    float height;
};

} // namespace

namespace UiDraw {

void Build(ImDrawList& list, const UiSystem& ui, const Textures& textures) {
    std::vector<Item> items;
    ui.ForEachShown([&](const UiSystem::Shown& s) { items.push_back({s.Element, s.Layout}); });

    // Kept parallel to items, with an empty entry where there is no text, so that index i means
    // the same element in both.
    std::vector<std::optional<TextJob>> jobs;
    jobs.reserve(items.size());
    for (const Item& item : items) jobs.push_back(Builder::Prepare(item));
    // A font whose atlas filled up starts it afresh; one more pass bakes this frame's glyphs again.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::pair<Font*, uint64_t>> clears;
        for (const auto& job : jobs)
            if (job) clears.emplace_back(job->Face, job->Face->AtlasClears());
        for (const auto& job : jobs)
            if (job) Builder::Bake(*job);
        // A changed count means that glyphs baked earlier in this pass may have lost their place,
        // so the positions cannot be used yet.
        const bool cleared = std::any_of(clears.begin(), clears.end(), [](const auto& c) { return c.first->AtlasClears() != c.second; });
        if (!cleared) break;
    }

    Builder builder(list, textures, ui.ScreenSize().y);
    for (std::size_t i = 0; i < items.size(); ++i) {
        builder.Graphics(items[i]);
        // The text goes right after its own element's images, so it lies over them but under the
        // elements that follow.
        if (jobs[i]) builder.Print(*jobs[i]);
    }
}

} // namespace UiDraw
