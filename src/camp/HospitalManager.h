#pragma once
#include "platform/Component.h"

// Where a player comes back to life. Sending a knocked-out player to hospital comes with the
// player's sheet.
class HospitalManager : public Component {
public:
    static HospitalManager* Instance;

    ObjectRef QuelmiraCityRespawnPos;          // the capital's hospital; a new game from 1969 starts here
    ObjectRef GaramantesRespawnPos;            // a new early-start game starts here

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<HospitalManager>& t);
};
