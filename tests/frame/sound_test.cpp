// The 2D sound player: three general sources that never cut a sound off, and a bugle source on
// which the newest call wins; and the registries as the battle scene wires them.
#include <gtest/gtest.h>

#include "frame/SoundClips.h"
#include "frame/SoundClipsFIN.h"
#include "frame/SoundClipsQuelmira.h"
#include "frame/SoundClipsRUS.h"
#include "frame/SoundSources2D.h"
#include "frame/game_main.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"

namespace {

// Members are initialised in the order they are declared, so W has to stay first: S and Clips
// dereference Instance pointers that are read only after EnterGameMain has returned.
struct Player {
    TestWorld W = EnterGameMain();
    SoundSources2D& S = *SoundSources2D::Instance;
    SoundClips& Clips = *SoundClips::Instance;
};

// A null source counts as not playing, so the check never dereferences it.
bool Plays(const Ref<AudioSource>& source) { return source && source->IsPlaying(); }

TEST(Sounds2D, AtMostThreePlayAtOnceAndAFourthIsDropped) {
    Player p;
    p.W.Seconds(0.5);
    p.S.PlaySound(p.Clips.CannonFire, 1.f, 1.f);
    p.S.PlaySound(p.Clips.MusketSpringfieldFire, 0.8f, 1.1f);
    p.S.PlaySound(p.Clips.MosinNagantSingleShot, 0.6f, 0.9f);
    EXPECT_TRUE(Plays(p.S.Source1));
    EXPECT_TRUE(Plays(p.S.Source2));
    EXPECT_TRUE(Plays(p.S.Source3));
    // Each call has its own volume and pitch, which tells who landed where: 1.1 belongs to the
    // second call and 0.6 to the third.
    EXPECT_FLOAT_EQ(p.S.Source2->Pitch, 1.1f);
    EXPECT_FLOAT_EQ(p.S.Source3->Volume, 0.6f);

    // The volume 0.3 differs from 1, 0.8 and 0.6, so a source taken over by this call would fail
    // one of the next three checks.
    p.S.PlaySound(p.Clips.Molotov, 0.3f, 2.f);
    EXPECT_FLOAT_EQ(p.S.Source1->Volume, 1.f) << "no source is taken over by the fourth";
    EXPECT_FLOAT_EQ(p.S.Source2->Volume, 0.8f);
    EXPECT_FLOAT_EQ(p.S.Source3->Volume, 0.6f);
    EXPECT_FALSE(Plays(p.S.BugleCallSource));

    // The shots end in their own time; then the pool takes sounds again.
    p.W.Seconds(AudioClip::Get(p.Clips.CannonFire.Name)->Length() + 0.2);
    // The wait was measured from the cannon clip, played at pitch 1 on Source1, so only that
    // source is known to be idle here.
    EXPECT_FALSE(Plays(p.S.Source1));
    p.S.PlaySound(p.Clips.Molotov, 0.3f, 2.f);
    EXPECT_TRUE(Plays(p.S.Source1));
    // The cannon shot left 1 and 1 on this source, so 0.3 and 2 can only come from the new call.
    EXPECT_FLOAT_EQ(p.S.Source1->Volume, 0.3f) << "volume and pitch are the call's own";
    EXPECT_FLOAT_EQ(p.S.Source1->Pitch, 2.f);
}

TEST(Sounds2D, TheFirstIdleSourceInOrderTakesTheSound) {
    Player p;
    p.W.Seconds(0.5);
    // Started on the source itself, past PlaySound, so the player has to notice that Source1 is
    // busy without having filled it.
    p.S.Source1->PlayOneShot(p.Clips.CannonShellExplosion);
    p.S.PlaySound(p.Clips.MusketReload, 0.5f, 1.f);
    EXPECT_TRUE(Plays(p.S.Source2));
    EXPECT_FALSE(Plays(p.S.Source3));
}

TEST(Sounds2D, TheNewestBugleCallWinsAndNeitherPoolTouchesTheOther) {
    Player p;
    p.W.Seconds(0.5);
    const float charge = AudioClip::Get(p.Clips.BugleChargeShort.Name)->Length();
    // The test runs 0.1 + 0.3 = 0.4 seconds after the charge starts; a shorter clip would end by
    // itself and look cut off.
    ASSERT_GT(charge, 0.5f);
    p.S.PlaySound(p.Clips.CannonFire, 1.f, 1.f);
    p.S.PlaySound(p.Clips.CannonFire, 1.f, 1.f);
    p.S.PlaySound(p.Clips.CannonFire, 1.f, 1.f);
    p.S.PlayBugleSound(p.Clips.BugleChargeShort, 0.7f, 1.f);
    EXPECT_TRUE(Plays(p.S.BugleCallSource)) << "busy general sources do not keep a bugle call back";
    p.W.Seconds(0.1);
    p.S.PlayBugleSound(p.Clips.BugleNoSound, 0.7f, 1.f);     // the short call that silences the last
    EXPECT_TRUE(Plays(p.S.Source1)) << "a bugle call never touches the general sources";
    p.W.Seconds(0.3);
    // This also needs the newer clip to be over within its 0.3 seconds, since both use the same
    // source.
    EXPECT_FALSE(Plays(p.S.BugleCallSource)) << "the charge was cut off by the newer call";
}

TEST(SoundRegistries, TheBattleSceneWiresEveryRegistry) {
    Player p;
    ASSERT_NE(SoundClipsFIN::Instance, nullptr);
    ASSERT_NE(SoundClipsRUS::Instance, nullptr);
    ASSERT_NE(SoundClipsQuelmira::Instance, nullptr);
    EXPECT_TRUE(p.Clips.BugleInRetreat);
    EXPECT_FALSE(p.Clips.DeathScreamVoices.empty());
    EXPECT_TRUE(SoundClipsFIN::Instance->Muolajärvi);
    EXPECT_TRUE(SoundClipsRUS::Instance->ISmellSausages2);
    EXPECT_FALSE(SoundClipsQuelmira::Instance->CarSpeakerMusic.empty());
    EXPECT_NE(AudioClip::Get(p.Clips.RocketFlight.Name), nullptr) << "the clip files are readable";
}

} // namespace
