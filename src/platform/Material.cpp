/*
 * Looks up a material's named floats and converts a material to and from JSON. The floats are a
 * plain list searched from the front, and SetFloat keeps each name in it once. Reading goes
 * through the field codecs of the single members and wraps their errors with the key at fault.
 */
#include "platform/Material.h"

#include <nlohmann/json.hpp>

#include "platform/DataError.h"
#include "platform/Describe.h"

float Material::GetFloat(std::string_view name, float otherwise) const {
    for (const auto& [key, value] : Floats)
        if (key == name) return value;
    return otherwise;
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : Floats)
        if (key == name) {
            v = value;
            return;
        }
    // A new name goes to the end, so the list keeps the order of first setting, and the defaulted
    // operator== compares that order too.
    Floats.emplace_back(std::string(name), value);
}

bool Material::HasFloat(std::string_view name) const {
    for (const auto& entry : Floats)
        if (entry.first == name) return true;
    return false;
}

void FieldCodec<Material, void>::Read(const Json& j, Material& v, LoadContext& ctx) {
    if (!j.is_object()) throw DataError(std::string("expected a ") + Kind + ", got " + DescribeJson(j));
    // Filled apart from v, so an error halfway leaves v as it was and a key left out gets its
    // default, not v's earlier value.
    Material m;
    for (const auto& [key, value] : j.items()) {
        try {
            if (key == "Color") FieldCodec<::Color>::Read(value, m.Color, ctx);
            else if (key == "Texture") FieldCodec<TextureRef>::Read(value, m.Texture, ctx);
            else if (key == "Tiling") FieldCodec<Vector2>::Read(value, m.Tiling, ctx);
            else if (key == "Offset") FieldCodec<Vector2>::Read(value, m.Offset, ctx);
            else if (key == "Unlit") FieldCodec<bool>::Read(value, m.Unlit, ctx);
            else if (key == "Floats") {
                if (!value.is_object()) throw DataError("expected {\"name\": number, ...}, got " + DescribeJson(value));
                for (const auto& [name, number] : value.items()) {
                    try {
                        m.SetFloat(name, static_cast<float>(ReadDataNumber(number)));
                    } catch (const DataError& e) {
                        throw DataError(name + ": " + e.what());
                    }
                }
            } else {
                throw DataError("unknown key (a material has Color, Texture, Tiling, Offset, Unlit, Floats)");
            }
        } catch (const DataError& e) {
            // The layers add up to a path: a bad number reads "material Floats: _Exposure: ..."
            // with the cause last.
            throw DataError("material " + key + ": " + e.what());
        }
    }
    v = std::move(m);
}

Json FieldCodec<Material, void>::Write(const Material& v) {
    Json out = Json::object();
    out["Color"] = FieldCodec<::Color>::Write(v.Color);
    // No texture means no key, which Read takes as the default.
    if (v.Texture) out["Texture"] = v.Texture.Name;
    out["Tiling"] = FieldCodec<Vector2>::Write(v.Tiling);
    out["Offset"] = FieldCodec<Vector2>::Write(v.Offset);
    out["Unlit"] = v.Unlit;
    Json floats = Json::object();
    for (const auto& [name, value] : v.Floats) floats[name] = value;
    out["Floats"] = floats;
    return out;
}
