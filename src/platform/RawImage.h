#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// A texture shown as it is over the element's rectangle, tinted by its colour.
class RawImage : public Component {
public:
    TextureRef Texture;
    ::Color Color;
    bool RaycastTarget = true;

    static void Describe(TypeInfo<RawImage>& t);
};
