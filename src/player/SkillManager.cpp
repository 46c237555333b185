/*
 * Pays the player experience and skill for his deeds, ranks him by experience and turns him
 * traitor when his patriotism sinks too low. A reward adds to Xp, lets a chain of random draws
 * pick at most one skill to raise, and shows a message; several then call RankIncreaseCheck, which
 * unlocks weapon buttons on a new rank. Ordinary rifle rewards and penalties pass through a 1 s
 * Invoke first. MainTimer, started by OnStart, caps skills and flips the side in GameManager;
 * PatriotismChangeFactionBack or OnDestroy ends that treachery.
 */
#include "player/SkillManager.h"

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Random.h"

SkillManager* SkillManager::Instance = nullptr;

namespace {

// The warship messages exist in English only.
void SayEnglish(const char* english) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(english);
}

// Takes a fresh random number at each call, so in an else-if chain a later chance counts only once
// the earlier draws have failed.
bool Draw(float chance) { return Random::Value() < chance; }

} // namespace

void SkillManager::OnCreate() { Instance = this; }

void SkillManager::OnStart() {
    // Rank starts from 0 in each scene while Xp and NewRank are left alone, so the next check that
    // finds a rank above 0 counts it as new and unlocks its weapon buttons again.
    Rank = 0;
    StartRoutine("MainTimer");
}

// Leaving the scene ends a treachery, so that the next scene and any save see his own side.
void SkillManager::OnDestroy() {
    if (GameManager::Instance) GameManager::Instance->EndTreachery();
    if (Instance == this) Instance = nullptr;
}

void SkillManager::MusketSkillGain() { Invoke("MusketSkillGainDelayed", 1.f); }

void SkillManager::MusketSkillGainDelayed() {
    Xp += 10.f;
    // The same chance is drawn up to three times, and reputation takes what is left. With a
    // SkillGainFraction of 0.2 the chance is 0.3: rifle 0.3, aim 0.7 x 0.3 = 0.21, patriotism 0.49
    // x 0.3 = 0.147, reputation 0.343. From a fraction of about 0.67 up, the rifle leaves next to
    // nothing for the others.
    const float chance = 1.5f * SkillGainFraction;
    if (Draw(chance)) {
        Musket += SkillGain;
        QuickTextUI::Say("Rifle skill+", "Винтовка умение+");
    } else if (Draw(chance)) {
        Aim += SkillGain;
        QuickTextUI::Say("Aim skill+", "Целиться навык+");
    } else if (Draw(chance)) {
        Patriotism += SkillGain;
        QuickTextUI::Say("Patriotism+", "патриотизм+");
    } else {
        Reputation += SkillGain;
        QuickTextUI::Say("Reputation+", "репутации+");
    }
    RankIncreaseCheck();
}

// Pays at once despite the name: any delay is the caller's. There is no draw, so the reputation
// gain is certain.
void SkillManager::HighRankOfficerMusketSkillGainDelayed() {
    Xp += 50.f;
    Reputation += SkillGain;
    QuickTextUI::Say("Reputation+", "репутации+");
    RankIncreaseCheck();
}

void SkillManager::MusketNegativeSkillGain() { Invoke("MusketNegativeSkillGainDelayed", 1.f); }

// An even draw between the two standing values. Xp is untouched, so no rank check follows. Neither
// value has a floor, and a patriotism loss here can lead to the treachery in MainTimer.
void SkillManager::MusketNegativeSkillGainDelayed() {
    if (Draw(0.5f)) {
        Reputation -= SkillGain;
        QuickTextUI::Say("Reputation-", "репутации-");
    } else {
        Patriotism -= SkillGain;
        QuickTextUI::Say("Patriotism-", "патриотизм-");
    }
}

void SkillManager::MusketCommandSKillGain() {
    // The command rewards make no rank check of their own: this Xp counts towards the rank when
    // another reward next calls RankIncreaseCheck.
    Xp += 2.f;
    CommandGain();
}

void SkillManager::OfficerSaberCommandSkillGain() {
    Xp += 4.f;
    CommandGain();
}

// A kill by the men he commands may teach him nothing.
void SkillManager::CommandGain() {
    // With a SkillGainFraction of 0.2, leadership rises with a chance of 0.1 and reputation with
    // 0.9 x 0.05 = 0.045, which leaves about 0.855 for no gain and no message.
    if (Draw(0.5f * SkillGainFraction)) {
        Leadership += SkillGain;
        QuickTextUI::Say("Leadership+", "руководство+");
    } else if (Draw(0.25f * SkillGainFraction)) {
        Reputation += SkillGain;
        QuickTextUI::Say("Reputation+", "репутации+");
    }
}

void SkillManager::CannonCapturedSkillGain() {
    Xp += 40.f;
    // Two draws at the same chance, then reputation for certain. A fraction of 0.2 gives 0.3 for
    // leadership, 0.21 for patriotism and 0.49 for reputation.
    const float chance = 1.5f * SkillGainFraction;
    if (Draw(chance)) {
        Leadership += SkillGain;
        QuickTextUI::Say("Leadership+", "руководство+");
    } else if (Draw(chance)) {
        Patriotism += SkillGain;
        QuickTextUI::Say("Patriotism skill+", "патриотизм skill+");
    } else {
        Reputation += SkillGain;
        QuickTextUI::Say("Reputation+", "репутации+");
    }
    RankIncreaseCheck();
}

void SkillManager::ShipDestroyedSkillGain() {
    Xp += 100.f;
    // The chances are those of CommandGain, but here the last branch pays reputation instead of
    // nothing: at a fraction of 0.2 that happens about 85 times in 100.
    if (Draw(0.5f * SkillGainFraction)) {
        AirCombat += SkillGain;
        SayEnglish("Naval Combat skill+");
    } else if (Draw(0.25f * SkillGainFraction)) {
        Tactics += SkillGain;
        SayEnglish("Naval Tactics skill+");
    } else {
        Reputation += SkillGain;
        SayEnglish("Reputation+");
    }
    RankIncreaseCheck();
}

void SkillManager::ShipDestroyedNegativeSkillGain() {
    // A larger SkillGainFraction moves the loss towards reputation: at 0.2 it falls there with a
    // chance of 0.3 and on patriotism with 0.7.
    if (Draw(1.5f * SkillGainFraction)) {
        Reputation -= SkillGain;
        SayEnglish("Reputation-");
    } else {
        Patriotism -= SkillGain;
        SayEnglish("Patriotism-");
    }
    // This penalty changes no Xp, so the check can only pick up experience that the command
    // rewards added since the last one.
    RankIncreaseCheck();
}

void SkillManager::UseSkillGain(float SkillManager::*first, const char* firstText, float SkillManager::*second,
                                const char* secondText) {
    // The skills come as pointers to members, so a caller names any float of this class without a
    // method for each weapon. Null stands for nothing taught. At a SkillGainFraction of 0.2 the
    // first skill rises with a chance of 0.2, the second with 0.8 x 0.2 = 0.16, and 0.64 teaches
    // nothing. Xp is not touched.
    float SkillManager::*taught = nullptr;
    const char* text = nullptr;
    if (Random::Value() < SkillGainFraction) {
        taught = first;
        text = firstText;
    } else if (Random::Value() < SkillGainFraction) {
        taught = second;
        text = secondText;
    }
    if (!taught) return;
    this->*taught += SkillGain;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}

void SkillManager::UpdateRank() { RankName = ""; }

// The bands leave gaps at 4800 to 9600 and from 38400 on: there the rank of the last band found
// holds, so rank 6 lasts until 9600 and 8 is the highest.
void SkillManager::RankIncreaseCheck() {
    if (Xp < 50.f) {
        NewRank = 0;
        return;
    }
    struct Band {
        float Below;
        int Rank;                                      // -1: no band
    };
    static constexpr Band bands[] = {{150.f, 1},  {300.f, 2},   {600.f, 3},   {1200.f, 4}, {2400.f, 5},
                                     {4800.f, 6}, {9600.f, -1}, {19200.f, 7}, {38400.f, 8}};
    int band = -1;
    for (const Band& b : bands) {
        // The first limit above Xp wins, so the table must stay in ascending order. A limit itself
        // belongs to the next band: 299 gives rank 2, 300 gives rank 3.
        if (Xp < b.Below) {
            band = b.Rank;
            break;
        }
    }
    if (band >= 0) NewRank = band;
    // A check that finds the rank unchanged ends here, so the rank name is blanked and the buttons
    // are unlocked only when the rank changes.
    if (NewRank == 0 || NewRank == Rank) return;
    Rank = NewRank;
    UpdateRank();
    if (GameMainUI::Instance) GameMainUI::Instance->UnlockWeaponButtons(Rank);
}

void SkillManager::PatriotismChangeFactionBack() {
    // The knock-out or a save may have ended the treachery already.
    if (GameManager::Instance) GameManager::Instance->EndTreachery();
}

Routine SkillManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        // Only the top is clamped, so a value may overshoot MaxSkillCap for up to 10 s after a
        // gain. Losses stay below zero, which the patriotism test further down depends on.
        for (float* skill : {&Musket, &Revolver, &Reload, &Saber, &Artillery, &Aim, &RidingSpeed, &HorseControl,
                             &Flying, &AirCombat, &GroundAttack, &Reputation, &Patriotism, &Leadership})
            if (*skill > MaxSkillCap) *skill = MaxSkillCap;

        GameManager* gm = GameManager::Instance;
        // A running treachery is not started twice, since a second flip would put him back on his
        // own side. The limit is strict: with a SkillGain of 1 and a start at 0, the second loss
        // gives -2 and changes nothing, the third gives -3 and turns him at the next tick.
        if (!gm || gm->PlayerIsTraitor || !(Patriotism < -2.f)) continue;
        gm->PlayerIsTraitor = true;
        gm->UnionFaction = !gm->UnionFaction;
        Invoke("PatriotismChangeFactionBack", 30.f);
        // Without this reset the old value would brand him again at the first tick after the
        // treachery ends.
        Patriotism = 0.f;
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Traitor!");
    }
}

void SkillManager::Describe(TypeInfo<SkillManager>& t) {
    t.Field("MaxSkillCap", &SkillManager::MaxSkillCap)
        .Field("SkillGainFraction", &SkillManager::SkillGainFraction)
        .Field("SkillGain", &SkillManager::SkillGain)
        .Field("Reputation", &SkillManager::Reputation)
        .Field("Patriotism", &SkillManager::Patriotism)
        .Field("Leadership", &SkillManager::Leadership)
        .Field("Rank", &SkillManager::Rank)
        .Field("NewRank", &SkillManager::NewRank)
        .Field("RankName", &SkillManager::RankName)
        .Field("Xp", &SkillManager::Xp)
        .Field("Medals", &SkillManager::Medals)
        .Field("Musket", &SkillManager::Musket)
        .Field("Revolver", &SkillManager::Revolver)
        .Field("Reload", &SkillManager::Reload)
        .Field("Saber", &SkillManager::Saber)
        .Field("Artillery", &SkillManager::Artillery)
        .Field("Aim", &SkillManager::Aim)
        .Field("Sharpshooter", &SkillManager::Sharpshooter)
        .Field("Skiing", &SkillManager::Skiing)
        .Field("ReindeerControl", &SkillManager::ReindeerControl)
        .Field("RidingSpeed", &SkillManager::RidingSpeed)
        .Field("HorseControl", &SkillManager::HorseControl)
        .Field("Driving", &SkillManager::Driving)
        .Field("TankWarfare", &SkillManager::TankWarfare)
        .Field("Tactics", &SkillManager::Tactics)
        .Field("Flying", &SkillManager::Flying)
        .Field("AirCombat", &SkillManager::AirCombat)
        .Field("GroundAttack", &SkillManager::GroundAttack)
        .Field("RadarAvoidance", &SkillManager::RadarAvoidance)
        .Field("Locomotive", &SkillManager::Locomotive)
        .Field("Mechanic", &SkillManager::Mechanic)
        .Field("Engineering", &SkillManager::Engineering)
        .Field("Metallurgy", &SkillManager::Metallurgy)
        .Field("Carpentry", &SkillManager::Carpentry)
        .Field("Farming", &SkillManager::Farming)
        .Field("Cotton", &SkillManager::Cotton)
        .Field("Tobacco", &SkillManager::Tobacco)
        .Field("Sugar", &SkillManager::Sugar)
        .Field("Yams", &SkillManager::Yams);
    // These strings are the names that Invoke is given above, so renaming a method means changing
    // both. The odd capital in MusketCommandSKillGain is part of its name.
    t.Method("MusketSkillGain", &SkillManager::MusketSkillGain)
        .Method("MusketSkillGainDelayed", &SkillManager::MusketSkillGainDelayed)
        .Method("HighRankOfficerMusketSkillGainDelayed", &SkillManager::HighRankOfficerMusketSkillGainDelayed)
        .Method("MusketNegativeSkillGain", &SkillManager::MusketNegativeSkillGain)
        .Method("MusketNegativeSkillGainDelayed", &SkillManager::MusketNegativeSkillGainDelayed)
        .Method("MusketCommandSKillGain", &SkillManager::MusketCommandSKillGain)
        .Method("OfficerSaberCommandSkillGain", &SkillManager::OfficerSaberCommandSkillGain)
        .Method("CannonCapturedSkillGain", &SkillManager::CannonCapturedSkillGain)
        .Method("ShipDestroyedSkillGain", &SkillManager::ShipDestroyedSkillGain)
        .Method("ShipDestroyedNegativeSkillGain", &SkillManager::ShipDestroyedNegativeSkillGain)
        .Method("UpdateRank", &SkillManager::UpdateRank)
        .Method("RankIncreaseCheck", &SkillManager::RankIncreaseCheck)
        .Method("PatriotismChangeFactionBack", &SkillManager::PatriotismChangeFactionBack);
    t.Routine("MainTimer", &SkillManager::MainTimer);
}

REGISTER_COMPONENT(SkillManager);
