/*
 * Gives the Finnish voice catalogue its lifetime and its link to the scene data. OnCreate
 * publishes the object through the static Instance and OnDestroy withdraws it, so the voices can
 * be reached just between those two calls. Describe pairs a text name with a member pointer for
 * the lists and the single clips alike; nothing here plays a sound.
 */
#include "frame/SoundClipsFIN.h"

#include "platform/Describe.h"

// Null until a component of this type has been created, so a scene without one leaves readers with
// a null pointer to test for.
SoundClipsFIN* SoundClipsFIN::Instance = nullptr;

// The latest object created wins: a second one replaces the first here without a warning.
void SoundClipsFIN::OnCreate() { Instance = this; }

void SoundClipsFIN::OnDestroy() {
    // Clears the pointer only if it still names this object. If a successor was created before
    // this one is destroyed, Instance already points to the successor and has to survive.
    if (Instance == this) Instance = nullptr;
}

// The text names equal the member names letter for letter, including the small first letter of
// infantrySpotted. Changing a string cuts the link to data stored under the old name, and a new
// clip member needs its own entry here. The last two names contain ä, so saving the file in
// another encoding can change them as well.
void SoundClipsFIN::Describe(TypeInfo<SoundClipsFIN>& t) {
    t.Field("IdleVoices", &SoundClipsFIN::IdleVoices)
        .Field("IdleRareVoices", &SoundClipsFIN::IdleRareVoices)
        .Field("OnFollowVoices", &SoundClipsFIN::OnFollowVoices)
        .Field("FollowStandingVoices", &SoundClipsFIN::FollowStandingVoices)
        .Field("Opmode3Voices", &SoundClipsFIN::Opmode3Voices)
        .Field("EnemySpotted", &SoundClipsFIN::EnemySpotted)
        .Field("infantrySpotted", &SoundClipsFIN::infantrySpotted)
        .Field("TankSpotted", &SoundClipsFIN::TankSpotted)
        .Field("AirplaneSpotted", &SoundClipsFIN::AirplaneSpotted)
        .Field("Reloading", &SoundClipsFIN::Reloading)
        .Field("OpenFire", &SoundClipsFIN::OpenFire)
        .Field("Perkele", &SoundClipsFIN::Perkele)
        .Field("PerkeleSatanaOldMan", &SoundClipsFIN::PerkeleSatanaOldMan)
        .Field("Satana", &SoundClipsFIN::Satana)
        .Field("FollowMe", &SoundClipsFIN::FollowMe)
        .Field("ThisWay", &SoundClipsFIN::ThisWay)
        .Field("ComeOn", &SoundClipsFIN::ComeOn)
        .Field("Go", &SoundClipsFIN::Go)
        .Field("StayHere", &SoundClipsFIN::StayHere)
        .Field("Stay", &SoundClipsFIN::Stay)
        .Field("Wait", &SoundClipsFIN::Wait)
        .Field("AtEaseSoldiers", &SoundClipsFIN::AtEaseSoldiers)
        .Field("ForTheFatherland", &SoundClipsFIN::ForTheFatherland)
        .Field("Forward", &SoundClipsFIN::Forward)
        .Field("Charge", &SoundClipsFIN::Charge)
        .Field("Attack", &SoundClipsFIN::Attack)
        .Field("GetInLine", &SoundClipsFIN::GetInLine)
        .Field("Yes", &SoundClipsFIN::Yes)
        .Field("YesSir", &SoundClipsFIN::YesSir)
        .Field("No", &SoundClipsFIN::No)
        .Field("Okay", &SoundClipsFIN::Okay)
        .Field("Affirmative", &SoundClipsFIN::Affirmative)
        .Field("Negative", &SoundClipsFIN::Negative)
        .Field("Sorry", &SoundClipsFIN::Sorry)
        .Field("Cheer", &SoundClipsFIN::Cheer)
        .Field("Cheering1", &SoundClipsFIN::Cheering1)
        .Field("Cheering2", &SoundClipsFIN::Cheering2)
        .Field("Cheering3", &SoundClipsFIN::Cheering3)
        .Field("Congratulations", &SoundClipsFIN::Congratulations)
        .Field("TimeForADrinkCheers", &SoundClipsFIN::TimeForADrinkCheers)
        .Field("WhereAreWe", &SoundClipsFIN::WhereAreWe)
        .Field("BombsEverywhere", &SoundClipsFIN::BombsEverywhere)
        .Field("IDontKnow", &SoundClipsFIN::IDontKnow)
        .Field("Maybe", &SoundClipsFIN::Maybe)
        .Field("Please", &SoundClipsFIN::Please)
        .Field("ThankYou", &SoundClipsFIN::ThankYou)
        .Field("Cough", &SoundClipsFIN::Cough)
        .Field("Hmm", &SoundClipsFIN::Hmm)
        .Field("Hi", &SoundClipsFIN::Hi)
        .Field("Hello", &SoundClipsFIN::Hello)
        .Field("GoodDay", &SoundClipsFIN::GoodDay)
        .Field("Greetings", &SoundClipsFIN::Greetings)
        .Field("ThisIsMyHome", &SoundClipsFIN::ThisIsMyHome)
        .Field("WillKollaaHold", &SoundClipsFIN::WillKollaaHold)
        .Field("KollaaWillhold", &SoundClipsFIN::KollaaWillhold)
        .Field("Russia", &SoundClipsFIN::Russia)
        .Field("Russians", &SoundClipsFIN::Russians)
        .Field("Finland", &SoundClipsFIN::Finland)
        .Field("Finnish", &SoundClipsFIN::Finnish)
        .Field("HoldTheLine", &SoundClipsFIN::HoldTheLine)
        .Field("TheyKeepComing", &SoundClipsFIN::TheyKeepComing)
        .Field("Summa", &SoundClipsFIN::Summa)
        .Field("Galitsina", &SoundClipsFIN::Galitsina)
        .Field("Muolajärvi", &SoundClipsFIN::Muolajärvi)
        .Field("Perkjärvi", &SoundClipsFIN::Perkjärvi);
}

// Kept in the source file, since in the header it would be repeated by each file that includes it.
REGISTER_COMPONENT(SoundClipsFIN);
