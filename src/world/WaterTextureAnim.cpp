/*
 * Bobs a water surface and slides its texture, both driven by the frame time and one signed rate.
 * OnStart sets up the material once; OnFrame turns the direction on a timer, then moves height and
 * texture.
 */
#include "world/WaterTextureAnim.h"

#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"

namespace {
constexpr float HalfCycle = 3.f;               // seconds
constexpr float Rate = 0.1f;                   // metres a second
} // namespace

void WaterTextureAnim::OnStart() {
    MeshRenderer* water = WaterMaterial.Get();
    if (!water) return;
    water->Material.Offset = {startoffset, startoffset};
    water->Material.Tiling = {startscale, startscale};
}

void WaterTextureAnim::OnFrame() {
    const float dt = Time::DeltaTime();
    ReverseTimer += dt;
    if (ReverseTimer > HalfCycle) {
        Reverse = !Reverse;
        // Zeroing drops the overshoot, so a half cycle ends on the first frame past 3 s.
        ReverseTimer = 0.f;
    }
    const float s = Reverse ? Rate : -Rate;
    WaterHeight += s * dt;
    Transform& t = GetTransform();
    const Vector3 at = t.Position();
    // The height comes from WaterHeight, not from where the object was placed; x and z are kept.
    t.SetPosition({at.x, WaterHeight, at.z});
    // With ScaleRate at 0.1 the offset moves 0.01 a second, 0.03 in a half cycle.
    if (MeshRenderer* water = WaterMaterial.Get()) water->Material.Offset += Vector2(ScaleRate * dt * s);
}

void WaterTextureAnim::Describe(TypeInfo<WaterTextureAnim>& t) {
    t.Field("WaterMaterial", &WaterTextureAnim::WaterMaterial)
        .Field("WaterHeight", &WaterTextureAnim::WaterHeight)
        .Field("startoffset", &WaterTextureAnim::startoffset)
        .Field("startscale", &WaterTextureAnim::startscale)
        .Field("ScaleRate", &WaterTextureAnim::ScaleRate)
        .Field("Reverse", &WaterTextureAnim::Reverse)
        .Field("ReverseTimer", &WaterTextureAnim::ReverseTimer);
}

REGISTER_COMPONENT(WaterTextureAnim);
