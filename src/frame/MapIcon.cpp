/*
 * Turns the icon once at start, keeping only its x angle.
 */
#include "frame/MapIcon.h"

#include "platform/Describe.h"

void MapIcon::OnStart() {
    Transform& t = GetTransform();
    t.SetEulerAngles({t.EulerAngles().x, 0.f, 0.f});
}

void MapIcon::Describe(TypeInfo<MapIcon>&) {}

REGISTER_COMPONENT(MapIcon);
