#pragma once
#include <vector>

#include "platform/Component.h"

// Where a player comes back to life: a knocked-out player is brought back 5 s later, where he fell
// when he was revived there, else at the hospital of his region, and recovers over two minutes.
class HospitalManager : public Component {
public:
    static HospitalManager* Instance;

    ObjectRef QuelmiraCityRespawnPos;          // the capital's hospital; a new game from 1969 starts here
    ObjectRef GaramantesRespawnPos;            // a new early-start game starts here
    std::vector<ObjectRef> RegionRespawnPositions;   // by PlayerMotor.Region; the capital's where none

    void OnCreate() override;
    void OnDestroy() override;

    void PlayerSentToHospital();
    void PlayerBackFromHospital();             // the delayed return, 5 s after the knock-out
    Routine HealthRecovery();

    static void Describe(TypeInfo<HospitalManager>& t);

private:
    ObjectRef RespawnPosFor(int region) const;
};
