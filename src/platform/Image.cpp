/*
 * Describes the same three fields for Image and Panel through one shared template, and registers
 * both as components.
 */
#include "platform/Image.h"

#include "platform/Describe.h"

template <typename T> void Image::DescribeLook(TypeInfo<T>& t) {
    // The casts make Image's member pointers into T's, which Panel's own TypeInfo works with.
    t.Field("Color", static_cast<::Color T::*>(&Image::Color))
        .Field("Sprite", static_cast<TextureRef T::*>(&Image::Sprite))
        .Field("RaycastTarget", static_cast<bool T::*>(&Image::RaycastTarget));
}

void Image::Describe(TypeInfo<Image>& t) { DescribeLook(t); }
void Panel::Describe(TypeInfo<Panel>& t) { DescribeLook(t); }

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(Panel);
