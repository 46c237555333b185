#pragma once
#include <vector>

#include "infantry/TargetList.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The brain on an officer's body, as far as weapons, the death step and the distance switch see
// it: side, command, targets and stronghold. Leading and fighting are the squad subsystem's.
class OfficerAI : public Component {
public:
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side, others in the nation layer
    bool Soviet = false;                       // side 2: his pistol's bullets fly on layer 18, else 17
    bool CommandedByPlayer = false;            // kills by his blade reward the player
    ObjectRef TargetMain;
    TargetList Targets;
    Vector3 Waypoint{0.f};
    Vector3 RetreatPostion{0.f};
    bool StrongholdNear = false;
    ObjectRef Stronghold;
    ObjectRef DisplayText, DisplayStateText;
    ObjectRef SoldierDetect;                   // his detection sensor
    ObjectRef CannonCrewPos;                   // the gun crew post he walks to and holds in state 4

    static void Describe(TypeInfo<OfficerAI>& t);
};
