/*
 * Declares the catalogue of Russian voices as public data, reached through a static pointer and
 * without a method that plays or chooses. Takes of one phrase are separate fields and not a list,
 * so a caller picks a take by naming it. The number of takes differs by phrase: FollowMe1 to
 * FollowMe3 exist, but Yes stops at Yes2.
 */
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The Russian-language voices, wired in the scene data. Each phrase has two or three takes,
// numbered from 1 after its stem.
class SoundClipsRUS : public Component {
public:
    // Can be null while no such component exists, so readers test it first. It does not own the
    // object.
    static SoundClipsRUS* Instance;

    // voice lists
    std::vector<ClipRef> IdleVoices, IdleVoicesFemale, IdleRareVoices,
                         OnFollowVoices, FollowStandingVoices, Opmode3Voices;

    // spotting reports
    ClipRef EnemySpotted1, EnemySpotted2, EnemySpotted3, infantrySpotted1, infantrySpotted2,
            infantrySpotted3, TankSpotted1, TankSpotted2, TankSpotted3, AirplaneSpotted1,
            AirplaneSpotted2, AirplaneSpotted3;

    // combat calls
    ClipRef Reloading1, Reloading2, Reloading3, OpenFire1, OpenFire2, OpenFire3;

    // orders
    ClipRef FollowMe1, FollowMe2, FollowMe3, ThisWay1, ThisWay2, ThisWay3, ComeOn1, ComeOn2,
            ComeOn3, DavaiDavai1, DavaiDavai2, DavaiDavai3, Go1, Go2, Go3, StayHere1, StayHere2,
            StayHere3, Stay1, Stay2, Stay3, Wait1, Wait2, Wait3, AtEaseSoldiers1, AtEaseSoldiers2,
            AtEaseSoldiers3, GoGoGo1, GoGoGo2, GoGoGo3, Charge1, Charge2, Charge3, Attack1,
            Attack2, Attack3, ForMotherRussia1, ForMotherRussia2, ForMotherRussia3, Forward1,
            Forward2, Forward3, GetInLine1, GetInLine2, GetInLine3;

    // replies
    ClipRef Yes1, Yes2, YesSir1, YesSir2, Okay1, Okay2, Affirmative1, Affirmative2, No1, No2,
            Negative1, Negative2, Sorry1, Sorry2;

    // cheers
    ClipRef Urrah1, Urrah2, Cheer1, Cheer2, Cheer3, TimeForADrinkCheers1, TimeForADrinkCheers2,
            Congratulations1, Congratulations2;

    // small talk
    ClipRef WhereAreWe1, WhereAreWe2, WhereAreWe3, Cough1, Cough2, Cough3, BombsEverywhere1,
            BombsEverywhere2, IDontKnow1, IDontKnow2, Maybe1, Maybe2, Please1, Please2, ThankYou1,
            ThankYou2, Hmm1, Hmm2, Hi1, Hi2, Hello1, Hello2, GoodDay1, GoodDay2, Greetings1,
            Greetings2;

    // complaints
    ClipRef IamCold1, IamCold2, IamCold3, IamTired1, IamTired2, IamHungry1, IamHungry2,
            IamScared1, IamScared2, ISmellSausages1, ISmellSausages2;

    // war talk
    ClipRef MotherRussia1, MotherRussia2, Russia1, Russia2, Russians1, Russians2, Finland1,
            Finland2, Finnish1, Finnish2, WeWillWin1, WeWillWin2;

    // Component hook; the override keyword makes the build fail if the base signature changes.
    void OnCreate() override;
    // Ends the life of the fields above, and with them that of references callers hold into the
    // lists.
    void OnDestroy() override;

    // Works on the type, without an object, and delivers its result through the TypeInfo argument.
    static void Describe(TypeInfo<SoundClipsRUS>& t);
};
