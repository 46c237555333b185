#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Reflection.h"
#include "platform/Resources.h"

// How a surface looks: a colour, an optional texture with its tiling and offset, and named float
// properties for the shaders that read them (the sky reads "_AtmosphereThickness" and "_Exposure").
// A material is a value: each renderer has its own, so changing one changes nothing else.
struct Material {
    ::Color Color;
    TextureRef Texture;                  // none: the colour alone
    Vector2 Tiling{1.f, 1.f};            // texture repeats across the surface
    Vector2 Offset{0.f, 0.f};            // texture shift, in repeats
    bool Unlit = false;                  // ignores the lights and the ambient: flashes, icons, text
    std::vector<std::pair<std::string, float>> Floats;

    float GetFloat(std::string_view name, float otherwise = 0.f) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    bool Transparent() const { return Color.A < 1.f; }
    bool operator==(const Material&) const = default;
};

// Data: {"Color": [r, g, b(, a)], "Texture": "name", "Tiling": [x, y], "Offset": [x, y],
//        "Unlit": false, "Floats": {"_Exposure": 1.2}}, every key optional.
class LoadContext;
template <typename F, typename> struct FieldCodec;
template <> struct FieldCodec<Material, void> {
    static constexpr const char* Kind = "material {Color, Texture, Tiling, Offset, Unlit, Floats}";
    static void Read(const Json& j, Material& v, LoadContext& ctx);
    static Json Write(const Material& v);
};
