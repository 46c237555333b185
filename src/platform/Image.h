#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// A filled rectangle: its sprite stretched over the element's rectangle, tinted by its colour, or
// the plain colour when it has no sprite. With RaycastTarget it catches touches, so what lies
// under it (other elements, the 3D world) does not get them.
class Image : public Component {
public:
    ::Color Color;                      // alpha 0 draws nothing but still catches touches
    TextureRef Sprite;
    bool RaycastTarget = true;

    static void Describe(TypeInfo<Image>& t);

protected:
    template <typename T> static void DescribeLook(TypeInfo<T>& t);
};

// A panel: an image that backs a group of elements. The same as Image, under the name panels use.
class Panel : public Image {
public:
    static void Describe(TypeInfo<Panel>& t);
};
