/*
 * Loads TrueType fonts by name, measures and wraps UTF-8 text, and draws glyphs on demand into one
 * coverage atlas per font. Get keeps each font for the life of the program; text passes through
 * NextCodepoint, then GlyphIndex, whose results feed both the measuring and the baking. Bake
 * places each glyph with Reserve and, when the atlas is full, empties it and starts again, so
 * positions handed out before that no longer hold. The version and clears counters record these
 * changes.
 */
#include "platform/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
constexpr int MaxAtlasHeight = 4096;
constexpr int Padding = 1;

// Entries are never erased, so a Font pointer from Get stays valid until the program ends. A null
// entry marks a name that failed to load.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}
} // namespace

// Decodes the code point at i and moves i past it; i must be below s.size(). Malformed input
// yields U+FFFD and still advances by at least one byte, so a loop over the text ends. For the
// bytes C3 A9, extra is 1, the lead byte leaves 3, and 3 * 64 + 0x29 gives U+00E9.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, as it may begin the next
            // character.
            i += static_cast<std::size_t>(k);
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::string Font::PathOf(std::string_view name) {
    // Refusing separators keeps the lookup to files directly in the fonts folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return {};
    const std::string path = Resources::Path("fonts/" + std::string(name) + ".ttf");
    return std::filesystem::is_regular_file(path) ? path : std::string();
}

Font* Font::Get(std::string_view name) {
    // Keyed by the path it would have, so that nothing touches the disk once a font is known.
    const std::string key = Resources::Path("fonts/" + std::string(name) + ".ttf");
    auto& fonts = Loaded();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    std::unique_ptr<Font>& slot = fonts[key];         // a failure is remembered, and logged once
    const std::string path = PathOf(name);
    if (path.empty()) {
        Log::ProgrammingError("no font \"", name, "\" (.ttf) in ", Resources::Path("fonts"));
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<Font> font(new Font(std::string(name), std::move(bytes)));
    if (!font->info) {
        Log::ProgrammingError("font file ", path, " is not a TrueType font");
        return nullptr;
    }
    slot = std::move(font);
    return slot.get();
}

// On failure info stays null, which is how Get tells that the bytes are no font. stb_truetype
// keeps a pointer into data rather than a copy, so data must stay unchanged for as long as info is
// used.
Font::Font(std::string fontName, std::vector<unsigned char> bytes) : name(std::move(fontName)), data(std::move(bytes)) {
    auto fi = std::make_unique<stbtt_fontinfo>();
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(fi.get(), data.data(), offset)) return;
    info = std::move(fi);
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &lineGap);
    atlas.assign(static_cast<std::size_t>(atlasWidth * atlasHeight), 0);
}

// Defined here, where stbtt_fontinfo is a complete type, as deleting info requires.
Font::~Font() = default;

// Index 0 is the font's missing glyph, which HasGlyph tests for; it is cached like the others.
int Font::GlyphIndex(char32_t c) const {
    auto it = glyphIndex.find(c);
    if (it != glyphIndex.end()) return it->second;
    const int g = stbtt_FindGlyphIndex(info.get(), static_cast<int>(c));
    glyphIndex.emplace(c, g);
    return g;
}

bool Font::HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(info.get(), size); }
float Font::Ascent(float size) const { return static_cast<float>(ascent) * Scale(size); }
// Descent is normally negative, so subtracting it adds to the height. Ascent 1900, descent -500
// and no gap make 2400 units; with 2048 units to the em, size 16 gives 18.75 pixels.
float Font::LineHeight(float size) const { return static_cast<float>(ascent - descent + lineGap) * Scale(size); }

// A next of 0 means that nothing follows, and no kerning is added.
float Font::Advance(char32_t c, char32_t next, float size) const {
    const int g = GlyphIndex(c);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info.get(), g, &advance, &bearing);
    const int kern = next ? stbtt_GetGlyphKernAdvance(info.get(), g, GlyphIndex(next)) : 0;
    return static_cast<float>(advance + kern) * Scale(size);
}

// Reads one code point ahead so that each advance includes the kerning with its successor.
float Font::MeasureWidth(std::string_view s, float size) const {
    float width = 0.f;
    std::size_t i = 0;
    if (i < s.size()) {
        char32_t c = NextCodepoint(s, i);
        while (true) {
            const char32_t next = i < s.size() ? NextCodepoint(s, i) : 0;
            width += Advance(c, next, size);
            if (!next) break;
            c = next;
        }
    }
    return width;
}

// Lines are byte ranges into s with their widths. Every paragraph yields at least one line, so
// empty text gives one empty line and a final newline adds another. A wrapWidth of 0 or less
// breaks only at newlines.
std::vector<TextLine> Font::BreakLines(std::string_view s, float size, float wrapWidth) const {
    std::vector<TextLine> lines;
    std::size_t paragraph = 0;
    while (true) {
        std::size_t end = s.find('\n', paragraph);
        const bool last = end == std::string_view::npos;
        if (last) end = s.size();
        std::size_t textEnd = end > paragraph && s[end - 1] == '\r' ? end - 1 : end;
        auto width = [&](std::size_t a, std::size_t b) { return MeasureWidth(s.substr(a, b - a), size); };
        std::size_t lineBegin = paragraph, lineEnd = paragraph, at = paragraph;
        if (wrapWidth > 0.f) {
            while (at < textEnd) {
                const std::size_t wordBegin = at;
                // A word is taken together with the spaces before it. If "aa bb" fits and "aa bb
                // cc" does not, the lines are 0 to 5 and 6 to 8, the space between them belonging
                // to neither.
                std::size_t wordEnd = s.find(' ', s.find_first_not_of(' ', wordBegin));
                if (wordEnd == std::string_view::npos || wordEnd > textEnd) wordEnd = textEnd;
                // The first word of a line is accepted unmeasured, so one wider than wrapWidth
                // overflows instead of looping or leaving an empty line.
                if (lineEnd > lineBegin && width(lineBegin, wordEnd) > wrapWidth) {
                    lines.push_back({lineBegin, lineEnd, width(lineBegin, lineEnd)});
                    lineBegin = s.find_first_not_of(' ', wordBegin);
                    // With only spaces left, the search runs past the word or finds nothing
                    // (npos); the new line is then empty.
                    if (lineBegin > wordEnd) lineBegin = wordEnd;
                }
                lineEnd = wordEnd;
                at = wordEnd;
            }
        } else {
            lineEnd = textEnd;
        }
        lines.push_back({lineBegin, lineEnd, width(lineBegin, lineEnd)});
        if (last) break;
        paragraph = end + 1;
    }
    return lines;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph, with Padding to the right
// and below. False means too wide, or no room even at the height limit.
bool Font::Reserve(int w, int h, int& x, int& y) {
    if (w + Padding > atlasWidth) return false;
    if (shelfX + w + Padding > atlasWidth) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    while (shelfY + h + Padding > atlasHeight) {
        if (atlasHeight * 2 > MaxAtlasHeight) return false;
        atlasHeight *= 2;                       // rows are appended: baked glyphs keep their place
        atlas.resize(static_cast<std::size_t>(atlasWidth * atlasHeight), 0);
    }
    x = shelfX;
    y = shelfY;
    shelfX += w + Padding;
    shelfHeight = std::max(shelfHeight, h + Padding);
    return true;
}

// The reference returned holds only until a later call empties the atlas.
const Font::Glyph& Font::Bake(char32_t c, int pixelSize) {
    const auto key = std::make_pair(pixelSize, c);
    if (auto it = baked.find(key); it != baked.end()) return it->second;
    const int g = GlyphIndex(c);
    const float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info.get(), g, scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    glyph.Offset = {static_cast<float>(x0), static_cast<float>(y0)};
    const int w = x1 - x0, h = y1 - y0;
    // Glyphs without ink, such as a space, are cached with no size and take no atlas room.
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!Reserve(w, h, x, y)) {
            // Full: start again with the glyphs asked for from now on.
            baked.clear();
            std::fill(atlas.begin(), atlas.end(), 0);
            shelfX = shelfY = shelfHeight = 0;
            ++clears;
            if (!Reserve(w, h, x, y)) return baked[key] = glyph;   // larger than the whole atlas: blank
        }
        stbtt_MakeGlyphBitmap(info.get(), &atlas[static_cast<std::size_t>(y * atlasWidth + x)], w, h, atlasWidth, scale,
                              scale, g);
        glyph.Size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.AtlasPosition = {static_cast<float>(x), static_cast<float>(y)};
        ++version;
    }
    return baked[key] = glyph;
}

std::vector<uint8_t> Font::AtlasRgba() const {
    std::vector<uint8_t> rgba(atlas.size() * 4, 255);
    // White texels with the coverage as alpha: a coverage of 128 becomes 255, 255, 255, 128.
    for (std::size_t i = 0; i < atlas.size(); ++i) rgba[i * 4 + 3] = atlas[i];
    return rgba;
}
