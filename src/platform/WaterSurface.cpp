/*
 * The newest surface to be created takes over the shared level; destroying an older one leaves
 * that alone, and destroying the current one restores 0.
 */
#include "platform/WaterSurface.h"

#include "platform/Describe.h"

WaterSurface* WaterSurface::Instance = nullptr;

float WaterSurface::Level() { return Instance ? Instance->Height : 0.f; }

void WaterSurface::OnCreate() { Instance = this; }

void WaterSurface::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WaterSurface::Describe(TypeInfo<WaterSurface>& t) { t.Field("Height", &WaterSurface::Height); }

REGISTER_COMPONENT(WaterSurface);
