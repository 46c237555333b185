#pragma once
#include <string>
#include <string_view>

#include "platform/Ref.h"

// Named resources in the data folder. Fields of these types are checked at load: the file must
// exist. Reading a clip's samples or a texture's pixels is the audio and rendering layers' work.
struct ClipRef {
    std::string Name;                    // data/sounds/NAME.wav or NAME.ogg
    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const ClipRef&) const = default;
};

struct TextureRef {
    std::string Name;                    // data/textures/NAME.png or NAME.jpg
    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const TextureRef&) const = default;
};

struct TextRef {
    std::string Name;                    // data/text/NAME.txt
    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const TextRef&) const = default;
};

// A font by name: data/fonts/NAME.ttf.
struct FontRef {
    std::string Name = "DejaVuSans";
    bool operator==(const FontRef&) const = default;
};

class Object;

// An object template by name (data/templates/NAME.json), loaded once and copied by Instantiate.
struct TemplateRef {
    std::string Name;
    ObjectRef Prototype;
    explicit operator bool() const { return static_cast<bool>(Prototype); }
    bool operator==(const TemplateRef& other) const { return Name == other.Name; }
};

// A call wired in the data: a button's handler, an event's listener.
struct MethodCall {
    ObjectRef Target;
    std::string Component;
    std::string Method;
    explicit operator bool() const { return !Method.empty(); }
    bool Call() const;                   // false (and a logged programming error) when nothing answers
};

namespace Resources {
void SetDataDir(std::string dir);
const std::string& DataDir();
// The data folder the game uses when none is given: ./data, data/ beside the binary, or the build's.
std::string FindDefaultDataDir(const char* argv0);
std::string Path(std::string_view relative);          // DataDir()/relative
std::string ClipPath(std::string_view name);          // "" when missing
std::string TexturePath(std::string_view name);       // "" when missing
bool HasText(std::string_view name);
std::string LoadText(std::string_view name);          // "" (and a logged line) when missing
} // namespace Resources
