// Each kind of vehicle driven by the player's left stick on the first battle's own field: the speed
// it settles at on the level, that a straight stick keeps it on its line, and that its hull lies on
// a slope as the ground does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../frame/game_main.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"

namespace {

struct Kind {
    const char* Template;
    float SlowestTop, FastestTop;   // m/s after 20 s of full stick
};

// A light tank, a medium tank, a lorry, a car and a propeller sledge.
constexpr Kind Kinds[] = {
    {"T26RUS", 7.f, 9.f}, {"PanzerIII", 9.f, 11.5f}, {"TruckRUS", 18.f, 21.f}, {"PoliceCar", 18.f, 22.f}, {"PropellerSledge", 14.5f, 18.f},
};

constexpr Vector3 Start{-100.f, 2.35f, -225.f};    // on the level field, facing north along +z

// The field's own ground raised into a ramp across the lane: level until fromZ, then rising at the
// angle for the length, level again on top.
void RaiseRamp(TestWorld& w, float degrees, float fromZ, float length) {
    Terrain& terrain = *w.Find("Terrain").GetComponent<Terrain>();
    TerrainData& data = terrain.Data();
    const Vector3 o = terrain.Origin();
    const float spacing = data.SampleSpacing().y, top = data.Size().y;
    const int c0 = static_cast<int>((Start.x - 16.f - o.x) / spacing), c1 = static_cast<int>((Start.x + 16.f - o.x) / spacing);
    const int r0 = static_cast<int>((fromZ - 4.f - o.z) / spacing), r1 = static_cast<int>((fromZ + length + 20.f - o.z) / spacing);
    HeightBlock block(r1 - r0 + 1, c1 - c0 + 1);
    for (int r = 0; r < block.Rows; ++r)
        for (int c = 0; c < block.Columns; ++c) {
            const float z = o.z + static_cast<float>(r0 + r) * spacing;
            const float rise = std::tan(glm::radians(degrees)) * std::clamp(z - fromZ, 0.f, length);
            block(r, c) = (data.GetHeight(c0 + c, r0 + r) + rise) / top;
        }
    ASSERT_TRUE(data.SetHeights(c0, r0, block));
}

// GameMain with the vehicle standing unmanned at the start of the lane and the player seated in it
// by the near panel's button.
struct Drive {
    TestWorld World;
    Object* Vehicle = nullptr;

    explicit Drive(const char* kind, float rampDegrees = 0.f, float rampFromZ = 0.f) : World(EnterGameMain([](GameManager& gm) {
        gm.StartYear = 1969;
        gm.UnionFaction = true;
    })) {
        World.Seconds(1);
        if (rampDegrees > 0.f) RaiseRamp(World, rampDegrees, rampFromZ, 14.f);
        Vehicle = &World.Spawn(kind, Start);
        Vehicle->GetComponent<TankControl>()->Passive = true;
        World.Seconds(0.5);
        PlayerMotor::Player->GetTransform().SetPosition(Start + Vector3(-3.f, -0.3f, 0.f));
        World.Seconds(2.1);
        EXPECT_TRUE(World.Find("NearTankUI").ActiveSelf());
        ui::Click(World.Find("EnterTankButton"));
        EXPECT_EQ(Vehicle->GetComponent<TankControl>()->Passive, false);
    }
    void FullAhead(double seconds) { World.HoldStick(ui::Center(World.Find("LeftStick")), {0.f, 130.f}, seconds); }
    Vector3 Position() const { return Vehicle->GetTransform().Position(); }
};

TEST(Handling, FullStickOnTheLevelSettlesAtTheKindsTopSpeedAndKeepsTheLine) {
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.Template);
        Drive d(kind.Template);
        float offLineAt100 = -1.f;
        for (int slice = 0; slice < 40; ++slice) {
            d.FullAhead(0.5);
            if (offLineAt100 < 0.f && d.Position().z - Start.z >= 100.f) offLineAt100 = std::fabs(d.Position().x - Start.x);
        }
        const float speed = d.Vehicle->GetComponent<Rigidbody>()->Speed();
        EXPECT_GE(speed, kind.SlowestTop);
        EXPECT_LE(speed, kind.FastestTop);
        ASSERT_GE(offLineAt100, 0.f) << "it never covered 100 m";
        EXPECT_LT(offLineAt100, 1.f);
    }
}

TEST(Handling, OnARampTheHullPitchesWithTheGroundAndClimbs) {
    constexpr float RampFromZ = Start.z + 12.f;
    for (const Kind& kind : Kinds)
        for (const float degrees : {8.f, 20.f}) {
            SCOPED_TRACE(std::string(kind.Template) + " on " + std::to_string(static_cast<int>(degrees)) + " degrees");
            Drive d(kind.Template, degrees, RampFromZ);
            // Half way up, with the whole hull on the slope.
            for (int slice = 0; slice < 60 && d.Position().z < RampFromZ + 7.f; ++slice) d.FullAhead(0.25);
            ASSERT_GE(d.Position().z, RampFromZ + 7.f) << "it did not climb";
            const Vector3 e = d.Vehicle->GetTransform().EulerAngles();
            EXPECT_NEAR(Math::SignedAngle(e.x), -degrees, 2.5f) << "nose up by the ramp's angle";
            EXPECT_NEAR(Math::SignedAngle(e.z), 0.f, 2.5f);
        }
}

} // namespace
