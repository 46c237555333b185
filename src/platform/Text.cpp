/*
 * Describes the Text component's fields to the type system and converts its alignment between enum
 * and name. The name table links the two directions: Read searches it for the index, Write indexes
 * it with the enum value.
 */
#include "platform/Text.h"

#include <array>

#include "platform/Describe.h"

namespace {
// Must stay in the order of TextAlignment, as the position is the value: "MiddleCenter" is entry
// 4.
constexpr std::array<const char*, 9> AlignmentNames = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                       "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

template <> struct FieldCodec<TextAlignment> {
    static constexpr const char* Kind = "text alignment";
    // The match is exact, case included. Numbers and unknown names reach the throw, which leaves v
    // untouched.
    static void Read(const Json& j, TextAlignment& v, LoadContext&) {
        if (j.is_string())
            for (std::size_t i = 0; i < AlignmentNames.size(); ++i)
                if (j.get<std::string>() == AlignmentNames[i]) {
                    v = static_cast<TextAlignment>(i);
                    return;
                }
        throw DataError("expected an alignment (\"UpperLeft\", \"UpperCenter\", \"UpperRight\", \"MiddleLeft\", \"MiddleCenter\", "
                        "\"MiddleRight\", \"LowerLeft\", \"LowerCenter\" or \"LowerRight\"), got " + DescribeJson(j));
    }
    static Json Write(const TextAlignment& v) { return AlignmentNames[static_cast<std::size_t>(v)]; }
};

void Text::Describe(TypeInfo<Text>& t) {
    t.Field("Value", &Text::Value)
        .Field("Font", &Text::Font)
        .Field("FontSize", &Text::FontSize)
        .Field("Color", &Text::Color)
        .Field("Alignment", &Text::Alignment)
        .Field("Wrap", &Text::Wrap)
        .Field("RaycastTarget", &Text::RaycastTarget);
}

REGISTER_COMPONENT(Text);
