/*
 * Registers RawImage as a component and binds its three fields to names.
 */
#include "platform/RawImage.h"

#include "platform/Describe.h"

void RawImage::Describe(TypeInfo<RawImage>& t) {
    t.Field("Texture", &RawImage::Texture).Field("Color", &RawImage::Color).Field("RaycastTarget", &RawImage::RaycastTarget);
}

REGISTER_COMPONENT(RawImage);
