#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Resources.h"

struct stbtt_fontinfo;


// A byte range of a text that makes one printed line, and its width in pixels.
struct TextLine {
    std::size_t Begin = 0, End = 0;
    float Width = 0.f;
};

// A TrueType font: measuring for layout (headless), and a glyph atlas that bakes each glyph at
// each pixel size on first use, for the renderer to upload as one texture per font. Sizes are the
// em height in pixels.
class Font {
public:
    struct Glyph {
        Vector2 Offset{0.f};        // from the pen on the baseline to the bitmap's top left, y down
        Vector2 Size{0.f};          // pixels; zero for blanks
        Vector2 AtlasPosition{0.f}; // the bitmap's top left in the atlas, pixels
    };

    // Read once and kept; nullptr (and a logged programming error) when the file is missing or broken.
    static Font* Get(std::string_view name);
    static std::string PathOf(std::string_view name);   // "" when data/fonts has no such font

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& Name() const { return name; }
    bool HasGlyph(char32_t c) const;

    float Ascent(float size) const;             // above the baseline
    float LineHeight(float size) const;         // baseline to baseline
    float Advance(char32_t c, char32_t next, float size) const;   // next 0: no kerning
    float MeasureWidth(std::string_view utf8, float size) const;  // one line
    // Lines at each line break, and (wrapWidth > 0) at the spaces that keep lines within it; a word
    // wider than the width stands alone on its line.
    std::vector<TextLine> BreakLines(std::string_view utf8, float size, float wrapWidth) const;

    // --- the glyph atlas: one channel of coverage, rows of AtlasWidth() bytes ------------------
    const Glyph& Bake(char32_t c, int pixelSize);
    int AtlasWidth() const { return atlasWidth; }
    int AtlasHeight() const { return atlasHeight; }
    const std::vector<uint8_t>& AtlasAlpha() const { return atlas; }
    std::vector<uint8_t> AtlasRgba() const;     // white, coverage in alpha: what the UI shader expects
    // Moves whenever the atlas's pixels change; a renderer uploads the texture again then. Glyphs
    // baked before a move that cleared the atlas (Cleared) must be baked again.
    uint64_t AtlasVersion() const { return version; }
    uint64_t AtlasClears() const { return clears; }

private:
    Font(std::string name, std::vector<unsigned char> data);
    int GlyphIndex(char32_t c) const;
    float Scale(float size) const;
    bool Reserve(int w, int h, int& x, int& y);

    std::string name;
    std::vector<unsigned char> data;
    std::unique_ptr<stbtt_fontinfo> info;
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unordered_map<char32_t, int> glyphIndex;
    std::map<std::pair<int, char32_t>, Glyph> baked;    // (pixel size, character)
    std::vector<uint8_t> atlas;
    int atlasWidth = 512, atlasHeight = 256;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    uint64_t version = 0, clears = 0;
};

// Decodes one character of UTF-8 at i and moves i past it; broken bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view utf8, std::size_t& i);
