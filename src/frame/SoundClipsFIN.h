#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The Finnish-language voices, wired in the scene data: the clips of speakers of side 1 and of
// the squad of a Finnish-side player.
class SoundClipsFIN : public Component {
public:
    static SoundClipsFIN* Instance;

    // voice lists
    std::vector<ClipRef> IdleVoices, IdleRareVoices, OnFollowVoices,
                         FollowStandingVoices, Opmode3Voices;

    // spotting reports
    ClipRef EnemySpotted, infantrySpotted, TankSpotted, AirplaneSpotted;

    // combat calls and curses
    ClipRef Reloading, OpenFire, Perkele, PerkeleSatanaOldMan, Satana;

    // orders
    ClipRef FollowMe, ThisWay, ComeOn, Go, StayHere, Stay, Wait, AtEaseSoldiers, ForTheFatherland,
            Forward, Charge, Attack, GetInLine;

    // replies
    ClipRef Yes, YesSir, No, Okay, Affirmative, Negative, Sorry;

    // cheers
    ClipRef Cheer, Cheering1, Cheering2, Cheering3, Congratulations, TimeForADrinkCheers;

    // small talk
    ClipRef WhereAreWe, BombsEverywhere, IDontKnow, Maybe, Please, ThankYou, Cough, Hmm, Hi,
            Hello, GoodDay, Greetings, ThisIsMyHome;

    // war talk
    ClipRef WillKollaaHold, KollaaWillhold, Russia, Russians, Finland, Finnish, HoldTheLine,
            TheyKeepComing;

    // sector names
    ClipRef Summa, Galitsina, Muolajärvi, Perkjärvi;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SoundClipsFIN>& t);
};
