#pragma once
#include "platform/Component.h"

// The player soldier's sheet: hit points, kill and death counters and a few status flags. Whatever
// hurts or heals him changes Health and then calls HealthUpdate, which announces the wound or
// knocks him out; the hospital brings him back, so he never dies for good.
class PlayerStats : public Component {
public:
    static PlayerStats* Instance;

    int Health = 0;
    bool HealthBoost = false;                  // set by a healer just before HealthUpdate: no wound shown
    bool FrostDmg = false;                     // while set a wound shows no red splatter
    bool HealthRecovering = false;             // the hospital's recovery phase
    bool PlayerIsDead = false;                 // knocked out, until the hospital brings him back
    bool PlayerRevive = false;                 // revived where he fell rather than carried to hospital
    int Kills = 0;
    int KillStreak = 0;
    int FriendlyKills = 0;
    int ConfederateSoldiersKilled = 0, UnionSoldiersKilled = 0;   // people of side 1 and side 2 he shot, whatever his side
    int Deaths = 0;
    int StrongholdsConquered = 0;
    int OrdersCompleted = 0;
    ObjectRef FlagBearerNear;                  // the flag bearer whose aura he is in
    bool MusicianNear = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void HealthUpdate();

    static void Describe(TypeInfo<PlayerStats>& t);

private:
    void KnockOut();
    void RollRevival();
};
