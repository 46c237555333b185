// The six-tube rocket rack and the 40 mm gun's clip. The rack is fired by the fixture's own button
// (the game binds it to nothing): it empties from the last tube to the first, reloads one rocket a
// second, and its rockets, half of them smoke, drive themselves off the ramp. The clip is emptied by
// the player's shots from the gun he walked up to and manned, refills half a second after the last
// shell with the reload sound, and is never touched by the crew's shots; the gun's crew list is
// cleared every minute. The player meets such a gun by his Soviet start place at the front.
#include <gtest/gtest.h>

#include <vector>

#include "artillery/Bofors40mmControl.h"
#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/NebelwerferControl.h"
#include "artillery/RocketProjectile.h"
#include "frame/field_gun.h"
#include "frame/front_road.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Field = "tests/scenes/artillery/rack_clip_field.json";
constexpr const char* CrewField = "tests/scenes/artillery/gun_crew_radio.json";

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

NebelwerferControl& Rack(TestWorld& w) { return *w.Find("RackLauncher").GetComponent<NebelwerferControl>(); }

// The tube nearest a point: where a rocket just launched left from.
int NearestTube(const NebelwerferControl& rack, const Vector3& at) {
    int nearest = -1;
    float best = 1e9f;
    for (int i = 0; i < static_cast<int>(rack.Rockets.size()); ++i) {
        const float d = glm::distance(rack.Rockets[static_cast<std::size_t>(i)]->GetTransform().Position(), at);
        if (d < best) best = d, nearest = i;
    }
    return nearest;
}

std::vector<bool> TubesShown(const NebelwerferControl& rack) {
    std::vector<bool> shown;
    for (const ObjectRef& tube : rack.Rockets) shown.push_back(tube->ActiveSelf());
    return shown;
}

// Waits until the game clock reads the time given.
void Until(TestWorld& w, double time) {
    while (Time::Now() < time) w.Frames(1);
}

// Counts how often a source starts its clip, from a frame's look at it.
struct SoundStarts {
    const AudioSource& Source;
    int Count = 0;
    bool Was = false;
    float Last = 0.f;
    void Look() {
        const bool now = Source.IsPlaying();
        if (now && (!Was || Source.PlaybackTime() < Last)) ++Count;
        Was = now;
        Last = Source.PlaybackTime();
    }
};

void FramesListening(TestWorld& w, SoundStarts& sound, double seconds) {
    for (const double end = Time::Now() + seconds; Time::Now() < end;) {
        w.Frames(1);
        sound.Look();
    }
}

// One shot by the panel's fire button once it is back, the finger lifted at once (the shortest
// fuse); every frame of it listened to.
void ShootByTheButton(TestWorld& w, SoundStarts& sound) {
    Object& fire = w.Find("FireCannonButton");
    for (int i = 0; i < 200 && !fire.ActiveInHierarchy(); ++i) {
        w.Frames(1);
        sound.Look();
    }
    ASSERT_TRUE(fire.ActiveInHierarchy()) << "the gun is loaded";
    ui::Press(fire);
    sound.Look();
    ui::Release(fire);
    sound.Look();
}

std::vector<bool> ClipShown(const Bofors40mmControl& clip) {
    return {clip.Ammo1->ActiveSelf(), clip.Ammo2->ActiveSelf(), clip.Ammo3->ActiveSelf()};
}

// He empties the clip of the gun he mans by four shots, each hiding a shell; only the last sounds
// the reload.
void FourShots(TestWorld& w, CannonControl& gun, SoundStarts& reload) {
    const Bofors40mmControl& clip = *gun.RefBofors40mmControl;
    const std::vector<std::vector<bool>> shownAfter = {{true, true, false}, {true, false, false}, {false, false, false},
                                                       {false, false, false}};
    const int soundsBefore = reload.Count;
    ObjectRef last = gun.Projectile;
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE(testing::Message() << "shot " << shot + 1);
        ASSERT_NO_FATAL_FAILURE(ShootByTheButton(w, reload));
        EXPECT_NE(gun.Projectile, last) << "the gun fires";
        last = gun.Projectile;
        EXPECT_EQ(clip.Ammo, 3 - shot);
        EXPECT_EQ(ClipShown(clip), shownAfter[static_cast<std::size_t>(shot)]);
        EXPECT_EQ(reload.Count - soundsBefore, shot == 3 ? 1 : 0) << "the reload sounds at the last shell only";
    }
}

// Half a second after the last shell the clip is full again, and the reload sounded once.
void ExpectTheRefill(TestWorld& w, const Bofors40mmControl& clip, SoundStarts& reload) {
    const int soundsBefore = reload.Count;
    FramesListening(w, reload, 0.4);
    EXPECT_EQ(clip.Ammo, 0) << "empty for half a second";
    FramesListening(w, reload, 0.2);
    EXPECT_EQ(clip.Ammo, 4);
    EXPECT_EQ(ClipShown(clip), std::vector<bool>({true, true, true}));
    FramesListening(w, reload, 1.0);
    EXPECT_EQ(reload.Count, soundsBefore) << "no second reload sound";
}

} // namespace

// Seven taps on a full rack: six rockets, from the last tube to the first, each hiding its tube's
// model and flying off by its own thrust; the seventh fires nothing and starts the reload, which
// brings a rocket back each second, the sixth 6 s after it began, and ends a second later.
TEST(RocketRack, SevenTapsLaunchSixFromTheLastTubeToTheFirstAndTheReloadBringsOneASecond) {
    auto w = TestWorld::Load(Field);
    w.Seconds(0.5);
    NebelwerferControl& rack = Rack(w);
    ASSERT_EQ(rack.Rockets.size(), 6u);
    ASSERT_EQ(rack.RocketsOnRamp, 6);
    Object& button = w.Find("FireRackButton");
    std::vector<Object*> launched;
    for (int tap = 0; tap < 6; ++tap) {
        SCOPED_TRACE(testing::Message() << "tap " << tap + 1);
        ui::Click(button);
        const int tube = 5 - tap;
        ASSERT_TRUE(rack.Rocket);
        ASSERT_TRUE(launched.empty() || rack.Rocket.Get() != launched.back()) << "a new rocket";
        launched.push_back(rack.Rocket.Get());
        EXPECT_EQ(NearestTube(rack, rack.Rocket->GetTransform().Position()), tube);
        EXPECT_LT(glm::distance(rack.Rocket->GetTransform().Position(), rack.Rockets[static_cast<std::size_t>(tube)]->GetTransform().Position()), 0.1f);
        EXPECT_EQ(rack.RocketsOnRamp, tube);
        std::vector<bool> expected(6, false);
        for (int i = 0; i < tube; ++i) expected[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(TubesShown(rack), expected);
        EXPECT_FALSE(rack.Reloading);
        w.Seconds(0.2);
    }
    w.Seconds(1.5);
    const Vector3 ramp = rack.Rockets[0]->GetTransform().Position();
    for (Object* rocket : launched) {
        const Rigidbody* body = rocket->GetComponent<Rigidbody>();
        EXPECT_GT(glm::distance(rocket->GetTransform().Position(), ramp), 5.f) << "it drives itself off the ramp";
        EXPECT_GT(glm::dot(body->Velocity(), rack.Rockets[0]->GetTransform().Forward()), 5.f) << "along its tube";
    }

    ui::Click(button);
    const double reloadStart = Time::Now();
    EXPECT_EQ(rack.Rocket.Get(), launched.back()) << "the empty ramp fires nothing";
    EXPECT_EQ(rack.RocketsOnRamp, 0);
    EXPECT_TRUE(rack.Reloading);
    for (int back = 1; back <= 6; ++back) {
        SCOPED_TRACE(testing::Message() << "rocket " << back << " back");
        Until(w, reloadStart + back - 0.1);
        EXPECT_EQ(rack.RocketsOnRamp, back - 1);
        Until(w, reloadStart + back + 0.1);
        EXPECT_EQ(rack.RocketsOnRamp, back);
        EXPECT_TRUE(rack.Rockets[static_cast<std::size_t>(back - 1)]->ActiveSelf());
    }
    EXPECT_TRUE(rack.Reloading) << "the timer's last pass is a second after the sixth";
    Until(w, reloadStart + 7.1);
    EXPECT_FALSE(rack.Reloading);
    EXPECT_EQ(rack.RocketsOnRamp, 6);
    EXPECT_EQ(TubesShown(rack), std::vector<bool>(6, true));
}

// A tap while the rack reloads fires a rocket already back, from the highest tube refilled, and
// the reload carries on to a full ramp.
TEST(RocketRack, ATapDuringTheReloadFiresARocketAlreadyBack) {
    auto w = TestWorld::Load(Field);
    w.Seconds(0.5);
    NebelwerferControl& rack = Rack(w);
    Object& button = w.Find("FireRackButton");
    for (int tap = 0; tap < 7; ++tap) ui::Click(button);
    const double reloadStart = Time::Now();
    Until(w, reloadStart + 2.5);
    ASSERT_EQ(rack.RocketsOnRamp, 2);
    const ObjectRef before = rack.Rocket;
    ui::Click(button);
    EXPECT_NE(rack.Rocket, before);
    EXPECT_EQ(NearestTube(rack, rack.Rocket->GetTransform().Position()), 1);
    EXPECT_EQ(rack.RocketsOnRamp, 1);
    EXPECT_FALSE(rack.Rockets[1]->ActiveSelf());
    Until(w, reloadStart + 7.5);
    EXPECT_EQ(rack.RocketsOnRamp, 6);
    EXPECT_EQ(TubesShown(rack), std::vector<bool>(6, true));
    Until(w, reloadStart + 8.5);
    EXPECT_FALSE(rack.Reloading);
}

// A rack whose scene gave its ramp no models still counts its six rockets: each leaves from the
// rack's own place, and the reload fills the count again.
TEST(RocketRack, ARackWithoutModelsFiresFromItsOwnPlaceAndReloads) {
    auto w = TestWorld::Load(Field);
    w.Seconds(0.5);
    Object& bare = w.Find("BareRack");
    NebelwerferControl& rack = *bare.GetComponent<NebelwerferControl>();
    ASSERT_TRUE(rack.Rockets.empty());
    Object& button = w.Find("FireBareRackButton");
    ObjectRef last;
    for (int tap = 0; tap < 6; ++tap) {
        ui::Click(button);
        ASSERT_TRUE(rack.Rocket);
        EXPECT_NE(rack.Rocket, last);
        last = rack.Rocket;
        EXPECT_LT(glm::distance(rack.Rocket->GetTransform().Position(), bare.GetTransform().Position()), 0.1f);
        w.Seconds(0.2);
    }
    ui::Click(button);
    EXPECT_EQ(rack.Rocket, last);
    EXPECT_TRUE(rack.Reloading);
    w.Seconds(7.2);
    EXPECT_EQ(rack.RocketsOnRamp, 6);
    EXPECT_FALSE(rack.Reloading);
}

// Eight full rounds: about half the rockets are smoke rockets.
TEST(RocketRack, AboutHalfItsRocketsAreSmoke) {
    auto w = TestWorld::Load(Field, {.Seed = 7});
    w.Seconds(0.5);
    NebelwerferControl& rack = Rack(w);
    Object& button = w.Find("FireRackButton");
    int rockets = 0, smoke = 0;
    for (int round = 0; round < 8; ++round) {
        for (int tap = 0; tap < 6; ++tap) {
            ui::Click(button);
            const RocketProjectile* rocket = rack.Rocket ? rack.Rocket->GetComponent<RocketProjectile>() : nullptr;
            ASSERT_TRUE(rocket);
            ++rockets;
            smoke += rocket->Nebelwerfer41Nebel ? 1 : 0;
            w.Seconds(0.1);
        }
        ui::Click(button);
        w.Seconds(7.2);
        ASSERT_EQ(rack.RocketsOnRamp, 6);
    }
    EXPECT_EQ(rockets, 48);
    EXPECT_GE(smoke, 14);
    EXPECT_LE(smoke, 34);
}

// Four shots of his from the clip gun he walked up to: the clip empties shell by shell and comes
// back full half a second after the last, with one reload sound. The panel's 1 s reload keeps his
// fire button away inside that half second, so the fifth shot there is the gun's own firing while
// he mans it: it fires, sounds the reload again, and two refills leave a full clip.
TEST(ClipGun, FourShotsOfHisEmptyTheClipAndAFifthInsideTheRefillSoundsAgain) {
    auto w = TestWorld::Load(Field);
    w.Seconds(1);
    CannonControl& gun = ManTheFieldGun(w, "ClipGun");
    ASSERT_TRUE(gun.PlayerOperating);
    EXPECT_EQ(w.Find("CannonName").GetComponent<Text>()->Value, "Bofors 40mm AA");
    Bofors40mmControl& clip = *gun.RefBofors40mmControl;
    SoundStarts reload{*clip.Bofors40mmReloadSource};
    ASSERT_NO_FATAL_FAILURE(FourShots(w, gun, reload));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRefill(w, clip, reload));

    ASSERT_NO_FATAL_FAILURE(FourShots(w, gun, reload));
    FramesListening(w, reload, 0.2);
    const ObjectRef fourth = gun.Projectile;
    const int sounds = reload.Count;
    gun.FireShot(0.5f);
    FramesListening(w, reload, 0.1);
    EXPECT_NE(gun.Projectile, fourth) << "the fifth shot fires";
    EXPECT_EQ(clip.Ammo, -1);
    EXPECT_EQ(reload.Count, sounds + 1) << "and sounds the reload again";
    FramesListening(w, reload, 0.3);
    EXPECT_EQ(clip.Ammo, 4) << "the first refill";
    FramesListening(w, reload, 0.3);
    EXPECT_EQ(clip.Ammo, 4) << "and the second";
    EXPECT_EQ(ClipShown(clip), std::vector<bool>({true, true, true}));
}

// The crew's bursts on the enemy they sense leave the clip full.
TEST(ClipGun, TheCrewsShotsNeverTouchTheClip) {
    auto w = TestWorld::Load(CrewField);
    CannonControl& gun = *w.Spawn("Bofors40mmAA", {-60.f, 0.f, 60.f}).GetComponent<CannonControl>();
    for (int i = 0; i < 120 && !(gun.CrewArtillerist && gun.CrewGunner); ++i) w.Seconds(0.5);
    ASSERT_TRUE(gun.CrewArtillerist || gun.CrewGunner) << "the gunners take their places";
    for (float x = -80.f; x <= -40.f; x += 10.f) w.Spawn("SoldierN", {x, 0.f, 260.f}).GetComponent<Rigidbody>()->IsKinematic = true;
    const Bofors40mmControl& clip = *gun.RefBofors40mmControl;
    int shots = 0;
    ObjectRef last = gun.Projectile;
    for (const double end = Time::Now() + 60.0; Time::Now() < end && shots < 8;) {
        w.Frames(1);
        if (gun.Projectile == last) continue;
        last = gun.Projectile;
        ++shots;
        EXPECT_EQ(clip.Ammo, 4) << "shot " << shots;
        EXPECT_EQ(ClipShown(clip), std::vector<bool>({true, true, true})) << "shot " << shots;
    }
    EXPECT_GE(shots, 4) << "the crew fired a burst";
}

// The crew's list, left alone by a gun with no crew, is emptied a minute after the gun started and
// every minute after that.
TEST(ClipGun, TheCrewsListIsClearedAMinuteAfterTheGunStartsAndEveryMinute) {
    auto w = TestWorld::Load(Field);
    const double start = Time::Now();
    CannonAI& crew = *w.Find("ClipGun").GetComponent<CannonAI>();
    Object& seen = w.Spawn("SoldierN", {0.f, 0.f, -1200.f});
    seen.GetComponent<Rigidbody>()->IsKinematic = true;
    for (const double minute : {60.0, 120.0}) {
        SCOPED_TRACE(minute);
        Until(w, start + minute - 58.0);
        crew.Targets = {ObjectRef(&seen)};
        Until(w, start + minute - 0.3);
        EXPECT_EQ(crew.Targets.size(), 1u) << "kept until the minute is up";
        Until(w, start + minute + 0.3);
        EXPECT_TRUE(crew.Targets.empty());
    }
}

// From the first scene to the front, where a 40 mm gun stands by his start place: he walks round to
// its trail, mans it from its panel and empties its clip.
TEST(ClipGunRoad, AtTheFrontHeMansTheGunByHisStartAndEmptiesItsClip) {
    TestWorld w = TestWorld::Empty();
    ASSERT_NO_FATAL_FAILURE(WalkToTheFront(w, 1));
    ASSERT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMain");
    w.Seconds(1);
    CannonControl& gun = ManTheFieldGun(w, "StartAAGun");
    ASSERT_TRUE(gun.PlayerOperating);
    EXPECT_EQ(w.Find("CannonName").GetComponent<Text>()->Value, "Bofors 40mm AA");
    EXPECT_TRUE(Shown(w, "FireCannonButton"));
    Bofors40mmControl& clip = *gun.RefBofors40mmControl;
    SoundStarts reload{*clip.Bofors40mmReloadSource};
    ASSERT_NO_FATAL_FAILURE(FourShots(w, gun, reload));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRefill(w, clip, reload));
}
