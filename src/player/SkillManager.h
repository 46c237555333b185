#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// The player's skill sheet: experience and the rank it earns, the skills that weapons and machines
// raise, and the standing values. The kill, command, capture and ship rewards are its routines;
// every 10 s it caps the combat skills and brands a player of too little patriotism a traitor, who
// fights for the other side for 30 s.
class SkillManager : public Component {
public:
    static SkillManager* Instance;

    float MaxSkillCap = 100.f;
    float SkillGainFraction = 0.f;             // base chance of a skill gain
    float SkillGain = 0.f;                     // amount of one gain
    float Reputation = 0.f, Patriotism = 0.f, Leadership = 0.f;
    int Rank = 0;                              // 0 .. 8
    int NewRank = 0;                           // rank of the last experience band found
    std::string RankName = "Corporal";
    float Xp = 0.f;
    std::vector<int> Medals;

    float Musket = 0.f, Revolver = 0.f, Reload = 0.f, Saber = 0.f, Artillery = 0.f, Aim = 0.f,
          Sharpshooter = 0.f, Skiing = 0.f, ReindeerControl = 0.f, RidingSpeed = 0.f, HorseControl = 0.f,
          Driving = 0.f, TankWarfare = 0.f, Tactics = 0.f, Flying = 0.f, AirCombat = 0.f, GroundAttack = 0.f,
          RadarAvoidance = 0.f, Locomotive = 0.f, Mechanic = 0.f, Engineering = 0.f, Metallurgy = 0.f,
          Carpentry = 0.f, Farming = 0.f, Cotton = 0.f, Tobacco = 0.f, Sugar = 0.f, Yams = 0.f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;               // a treachery ends with the scene

    // Rewards; the two marked later pay a second after the call.
    void MusketSkillGain();                    // later
    void MusketSkillGainDelayed();
    void HighRankOfficerMusketSkillGainDelayed();
    void MusketNegativeSkillGain();            // later
    void MusketNegativeSkillGainDelayed();
    void MusketCommandSKillGain();
    void OfficerSaberCommandSkillGain();
    void CannonCapturedSkillGain();
    void ShipDestroyedSkillGain();
    void ShipDestroyedNegativeSkillGain();
    // A use of a weapon may teach: by SkillGainFraction the first skill rises by SkillGain, else by
    // a second such draw the second; the message is English in every language.
    void UseSkillGain(float SkillManager::*first, const char* firstText, float SkillManager::*second, const char* secondText);

    void UpdateRank();                         // blanks the rank name; the rank follows at the next check
    void RankIncreaseCheck();
    void PatriotismChangeFactionBack();

    Routine MainTimer();

    static void Describe(TypeInfo<SkillManager>& t);

private:
    void CommandGain();
};
