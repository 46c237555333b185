#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/MathTypes.h"

// Where a text's lines sit in its rectangle. Data: the name, "UpperLeft" .. "LowerRight".
enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text in the element's rectangle: lines broken at "\n" and, with Wrap, at the spaces that keep
// them inside the width; aligned as a block. The size is in canvas units, so the text scales with
// its canvas; it never shrinks to fit, and lines beyond the rectangle still show.
class Text : public Component {
public:
    std::string Value;
    FontRef Font;
    int FontSize = 14;
    ::Color Color{0.196f, 0.196f, 0.196f, 1.f};
    TextAlignment Alignment = TextAlignment::UpperLeft;
    bool Wrap = true;
    bool RaycastTarget = true;

    static void Describe(TypeInfo<Text>& t);
};
