#pragma once
#include "platform/Component.h"

class MeshRenderer;

// A water surface that breathes: it sinks 0.1 m/s for 3 s, rises for 3 s and so on, its texture
// creeping diagonally with it and back.
class WaterTextureAnim : public Component {
public:
    Ref<MeshRenderer> WaterMaterial;           // the renderer whose material is the water's
    float WaterHeight = 0.f;                   // metres, the surface's height now
    float startoffset = 0.f;                   // main texture offset at the start, both axes
    float startscale = 20.f;                   // main texture tiling, both axes
    float ScaleRate = 0.1f;                    // speed of the texture's creep
    bool Reverse = false;                      // rising; the first half sinks
    float ReverseTimer = 0.f;                  // seconds since the last turn

    void OnStart() override;
    void OnFrame() override;

    static void Describe(TypeInfo<WaterTextureAnim>& t);
};
