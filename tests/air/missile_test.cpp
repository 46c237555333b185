// The guided missile as its launchers leave it: the aircraft it is handed, or a ballistic target
// point; its flight, fuse, burst, clean-up and cloud waves; the space rocket standing on its pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "air/GuidedMissileControl.h"
#include "air/ScudMissileControl.h"
#include "frame/QuickTextUI.h"
#include "missile_range.h"
#include "platform/Object.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"

namespace {

const Vector3 Up{-90.f, 0.f, 0.f};            // a missile's forward pointing straight up
const Vector3 Down{90.f, 0.f, 0.f};

GuidedMissileControl& Guidance(Object& missile) { return *missile.GetComponent<GuidedMissileControl>(); }

// A missile made from its template, as a launcher makes it, handed the aircraft given.
GuidedMissileControl& Fire(TestWorld& w, const char* templateName, Vector3 at, Vector3 euler, AirplaneControl* target = nullptr) {
    GuidedMissileControl& m = Guidance(w.Spawn(templateName, at, euler));
    m.TargetMainAirplaneControl = Ref<AirplaneControl>(target);
    return m;
}

// A ballistic missile made upright (or as given) with its target point written into its sheet.
GuidedMissileControl& FireBallistic(TestWorld& w, const char* templateName, Vector3 at, Vector3 target, Vector3 euler = Up) {
    Object& o = w.Spawn(templateName, at, euler);
    o.GetComponent<ScudMissileControl>()->TargetCoordinates = target;
    return Guidance(o);
}

// Frames until the warhead goes off, at most the time given; the game time it took.
double UntilBurst(TestWorld& w, const GuidedMissileControl& m, double most) {
    double t = 0.0;
    while (!m.WarheadExploded && t < most) {
        w.Frames(1);
        t += 1.0 / 30.0;
    }
    return t;
}

std::string ColourLine(TestWorld& w) { return w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value; }

TEST(GuidedMissile, ASurfaceToAirMissileThatMissesVanishesUnexplodedSixteenSecondsAfterLaunch) {
    TestWorld w = MissileRange();
    Aircraft far = HangingTarget(w, {0, 400, 15000});
    GuidedMissileControl& m = Fire(w, "SA2Missile", {0, 20, 0}, Up, &far.Control);
    const ObjectRef missile(&m.GetObject());
    w.Seconds(15.9);
    ASSERT_TRUE(missile);
    EXPECT_FALSE(m.WarheadExploded);
    EXPECT_GT(m.BurnTime, 15.f);
    EXPECT_GT(missile->GetTransform().Position().z, 500.f) << "it steered after the aircraft";
    w.Seconds(0.2);
    EXPECT_FALSE(missile);
    EXPECT_EQ(w.Count("SA2Blast"), 0);
    EXPECT_EQ(w.Count("MissileBlastSmoke"), 0);
    EXPECT_FLOAT_EQ(far.Control.HP, 100.f);
}

TEST(GuidedMissile, ItSteersOntoAnAircraftAndBurstsByProximityDamagingIt) {
    TestWorld w = MissileRange();
    Aircraft plane = HangingTarget(w, {400, 300, 600});
    GuidedMissileControl& m = Fire(w, "SA2Missile", {0, 5, 0}, {-35, 0, 0}, &plane.Control);
    UntilBurst(w, m, 15.0);
    ASSERT_TRUE(m.WarheadExploded);
    EXPECT_LT(glm::length(m.GetTransform().Position() - Vector3(400, 300, 600)), 60.f) << "within its fuse";
    w.Frames(3);
    EXPECT_LT(plane.Control.HP, 100.f) << "its blast took hit points";
}

// The fuse looks every 0.5 s until the squared distance falls below ten times the fuse range, then
// every 0.25 s for good; within the range it bursts. A held missile given a fuse of 6 m (60 m²), so
// short that the quicker checks come before the burst.
TEST(GuidedMissile, TheFuseChecksEveryHalfSecondUntilTheTargetIsNearThenEveryQuarter) {
    struct Case {
        float StartDistance;                     // metres at launch, fixed until 0.6 s
        bool ReadAt080, Burst;                   // the 0.75 s check ran; the 0.5 s check set it off
    };
    for (const Case c : {Case{7.f, true, false}, Case{30.f, false, false}, Case{5.f, false, true}}) {
        SCOPED_TRACE(c.StartDistance);
        TestWorld w = MissileRange();
        Aircraft plane = HangingTarget(w, {0, 100, c.StartDistance});
        GuidedMissileControl& m = Fire(w, "SA7Missile", {0, 100, 0}, {0, 0, 0}, &plane.Control);
        m.MissileRigidbody->IsKinematic = true;
        m.ProximityFuseRange = 6.f;
        w.Seconds(0.6);
        EXPECT_EQ(m.WarheadExploded, c.Burst);
        if (c.Burst) continue;
        EXPECT_NEAR(m.TargetDistanceSqr, c.StartDistance * c.StartDistance, 1.f);
        MoveTarget(w, plane, {0, 100, 40});
        w.Seconds(0.2);
        EXPECT_EQ(m.TargetDistanceSqr > 1000.f, c.ReadAt080);
        w.Seconds(0.25);
        EXPECT_GT(m.TargetDistanceSqr, 1000.f) << "the check at 1 s runs either way";
        EXPECT_FLOAT_EQ(m.ProximityCheckTime, c.ReadAt080 ? 0.25f : 0.5f);
    }
}

// A missile whose aircraft is gone flies on under power as one without a target, unsteered.
TEST(GuidedMissile, AMissileWhoseTargetIsGoneFliesStraightOn) {
    TestWorld w = MissileRange();
    Aircraft plane = HangingTarget(w, {300, 200, 300});
    GuidedMissileControl& m = Fire(w, "SA2Missile", {0, 20, 0}, {-20, 0, 0}, &plane.Control);
    w.Seconds(0.5);
    w.Kill(plane.Body);
    w.Frames(2);
    const Vector3 heading = m.GetTransform().Forward();
    w.Seconds(2);
    EXPECT_FALSE(m.WarheadExploded);
    EXPECT_GT(glm::dot(heading, m.GetTransform().Forward()), 0.9999f);
    EXPECT_GT(m.MissileRigidbody->Speed(), 50.f);
}

// What each kind leaves and when it goes, in seconds after the burst on the pad: explosion fire
// off at 0.5; blast smoke, lingering smoke and the missile at the kind's times.
TEST(GuidedMissile, EachKindsBurstIsClearedAwayOnItsOwnSchedule) {
    struct Case {
        const char* Template;
        const char* Linger;                      // the lingering smoke's template, or none
        double LingerGone, BlastGone, MissileGone;
    };
    const Case cases[] = {
        {"SA7Missile", nullptr, 6, 1, 7},
        {"ScudMissile", "ScudLingerSmoke", 12, 12, 13},
        {"ScudMissileChemX", "ScudChemSmoke", 12, 48, 50},
        {"ScudMissileCloudX", nullptr, 12, 24, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Template);
        TestWorld w = MissileRange();
        const bool ballistic = c.Linger || std::string(c.Template) == "ScudMissileCloudX";
        GuidedMissileControl& m = ballistic ? FireBallistic(w, c.Template, {0, 8, 0}, {0, 2, 0}, Down) : Fire(w, c.Template, {0, 8, 0}, Down);
        const ObjectRef missile(&m.GetObject());
        const double burstAt = UntilBurst(w, m, 3.0);
        ASSERT_LT(burstAt, 3.0) << "it comes down on the pad";
        const ObjectRef fire = m.ExplosionFireParticles;
        EXPECT_TRUE(fire->ActiveSelf());
        EXPECT_FALSE(m.MissileMesh->ActiveSelf());
        EXPECT_EQ(w.Count("MissileBlastSmoke"), 1);
        if (c.Linger) EXPECT_EQ(w.Count(c.Linger), 1);
        EXPECT_EQ(w.Count("ScudEnergyCloud"), std::string(c.Template) == "ScudMissileCloudX" ? 1 : 0);
        double t = 0.0;
        auto until = [&](double at) {
            w.Seconds(at - t);
            t = at;
        };
        until(0.45);
        EXPECT_TRUE(fire->ActiveSelf());
        until(0.55);
        EXPECT_FALSE(fire->ActiveSelf());
        // Each part is there just before its time and gone just after, taken in the order they go.
        struct Part {
            double Gone;
            std::function<bool()> There;
        };
        // The launch's own removal, 60 s after it, comes first for "CloudX".
        const double missileGone = ballistic ? std::min(c.MissileGone, 60.0 - burstAt) : c.MissileGone;
        std::vector<Part> parts = {{c.BlastGone, [&] { return w.Count("MissileBlastSmoke") == 1; }},
                                   {missileGone, [&] { return static_cast<bool>(missile); }}};
        if (c.Linger) parts.push_back({c.LingerGone, [&] { return w.Count(c.Linger) == 1; }});
        std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.Gone < b.Gone; });
        for (std::size_t i = 0; i < parts.size();) {
            std::size_t j = i;
            until(parts[i].Gone - 0.05);
            for (j = i; j < parts.size() && parts[j].Gone == parts[i].Gone; ++j) EXPECT_TRUE(parts[j].There()) << parts[j].Gone;
            until(parts[i].Gone + 0.05);
            for (j = i; j < parts.size() && parts[j].Gone == parts[i].Gone; ++j) EXPECT_FALSE(parts[j].There()) << parts[j].Gone;
            i = j;
        }
        EXPECT_EQ(w.Count("ScudEnergyCloud"), std::string(c.Template) == "ScudMissileCloudX" ? 1 : 0)
            << "the energy cloud is its template's to end";
    }
}

// Each wave is a blast trigger a quarter wider than the last, standing 0.2 s.
TEST(GuidedMissile, ChemicalWarheadsSpreadTheirCloudInFourWideningWaves) {
    struct Case {
        const char* Template;
        const char* Blast;
        double Waves[4];
    };
    const float radii[] = {187.5f, 234.375f, 292.96875f, 366.2109375f};
    for (const Case& c : {Case{"ScudMissileChemX", "ScudBlast", {3, 6, 9, 12}}, Case{"ScudMissileCloudX", "ScudEnergyBlast", {0, 1, 2, 3}}}) {
        SCOPED_TRACE(c.Template);
        TestWorld w = MissileRange();
        GuidedMissileControl& m = FireBallistic(w, c.Template, {0, 8, 0}, {0, 2, 0}, Down);
        ASSERT_LT(UntilBurst(w, m, 3.0), 3.0);
        double t = 0.0;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            w.Seconds(c.Waves[i] + 0.1 - t);
            t = c.Waves[i] + 0.1;
            ASSERT_TRUE(m.DmgCol);
            EXPECT_EQ(m.DmgCol->Name, c.Blast);
            EXPECT_FLOAT_EQ(m.DmgCol->GetComponent<SphereCollider>()->Radius, radii[i]);
            EXPECT_EQ(m.ChemDmgColRadiusChangeCount, i + 1);
            w.Seconds(0.2);
            t += 0.2;
            EXPECT_EQ(w.Count(c.Blast), 0) << "each wave stands 0.2 s, the burst's own trigger too";
        }
    }
}

TEST(GuidedMissile, ABallisticMissileClimbsStraightForASecondThenTurnsOntoItsTarget) {
    TestWorld w = MissileRange();
    GuidedMissileControl& m = FireBallistic(w, "ScudMissile", {0, 8, 0}, {3000, 2, 0});
    w.Seconds(0.9);
    EXPECT_GT(m.GetTransform().Forward().y, 0.9999f);
    w.Seconds(1.5);
    EXPECT_LT(m.GetTransform().Forward().y, 0.99f);
    EXPECT_GT(m.GetTransform().Forward().x, 0.1f) << "it turns towards its target";
    EXPECT_GT(m.GetTransform().Position().y, 20.f);
}

// On the battlefield it bursts on the terrain, with no estimate of a strike; off it, only once it
// has come down to height 0 or below within 100 m of its target, and then the estimate runs.
TEST(GuidedMissile, ABallisticMissileBurstsOnTheTerrainOrLowAndNearItsTargetOffTheBattlefield) {
    struct Case {
        const char* Name;
        Vector3 From, Target;
        bool Burst, Estimate;
    };
    const Case cases[] = {
        {"onto the pad", {0, 10, 0}, {0, 2, 0}, true, false},
        {"off the pad onto its target", {900, 60, 0}, {900, 2, 0}, true, true},
        {"off the pad far from its target", {900, 12, 0}, {900, 2, 600}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = MissileRange();
        QuickTextUI::Instance->QuickTextColorDisplay->Value = "";
        GuidedMissileControl& m = FireBallistic(w, "ScudMissile", c.From, c.Target, Down);
        UntilBurst(w, m, 4.0);
        EXPECT_EQ(m.WarheadExploded, c.Burst);
        EXPECT_EQ(ColourLine(w) == "Scud Impact", c.Estimate);
    }
}

// Launched 20 s before its burst, a "ChemX" missile goes at the launch's 60 s, taking its blast
// smoke (due at 48 s after the burst) with it.
TEST(GuidedMissile, ABallisticMissileBurstingTwentySecondsInIsGoneSixtySecondsAfterLaunch) {
    TestWorld w = MissileRange();
    GuidedMissileControl& m = FireBallistic(w, "ScudMissileChemX", {0, 300, 0}, {0, 2, 5000});
    const ObjectRef missile(&m.GetObject());
    m.MissileRigidbody->IsKinematic = true;      // held aloft until its burst
    w.Seconds(20);
    ASSERT_FALSE(m.WarheadExploded);
    m.ExplodeWarhead();
    w.Seconds(39.9);
    ASSERT_TRUE(missile);
    EXPECT_EQ(w.Count("MissileBlastSmoke"), 1);
    w.Seconds(0.2);
    EXPECT_FALSE(missile);
    EXPECT_EQ(w.Count("MissileBlastSmoke"), 0);
    EXPECT_EQ(w.Count("ScudChemSmoke"), 0);
}

// Standing on the ground with its guidance off, the space rocket neither flies nor bursts nor goes.
TEST(GuidedMissile, ARocketOnItsPadDoesNotBurst) {
    TestWorld w = MissileRange();
    Object& rocket = w.Spawn("SoyuzRocket", {0, 19.5f, 0}, Up);
    const ObjectRef standing(&rocket);
    w.Seconds(90);
    ASSERT_TRUE(standing);
    EXPECT_FALSE(Guidance(rocket).WarheadExploded);
    EXPECT_FLOAT_EQ(Guidance(rocket).BurnTime, 0.f);
    EXPECT_EQ(w.Count("ScudBlast"), 0);
}

} // namespace
