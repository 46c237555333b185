#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// Every knock-out of the player ends here: 5 s after it he is brought back, patched up where he lies
// when his men revived him, else carried to hospital (off the ship he was on and, on the Soviet side,
// to his region's respawn point). Either way the death is counted, the campaign saved, the screen
// faded in and he heals in four stages over two minutes. It also holds the respawn points the scene
// start uses and the field hospitals the battlefield spawners place; it does not place them itself.
class HospitalManager : public Component {
public:
    static HospitalManager* Instance;

    ObjectRef QuelmiraCityRespawnPos;          // region 0; a new game from 1969 starts here
    ObjectRef GaramantesRespawnPos;            // region 1; a new early-start game starts here
    ObjectRef PortoAzurriRespawnPos;           // region 2

    // Field hospitals of side 1 and side 2 by sector, filled by the scene data.
    std::vector<ObjectRef> ConfederateFieldHospitals1, ConfederateFieldHospitals2, ConfederateFieldHospitals3,
        ConfederateFieldHospitals4, ConfederateFieldHospitals5, ConfederateFieldHospitals6,
        ConfederateFieldHospitals7, ConfederateFieldHospitals8, ConfederateFieldHospitals9,
        ConfederateFieldHospitals10, ConfederateFieldHospitals11, ConfederateFieldHospitals12;
    std::vector<ObjectRef> UnionFieldHospitals1, UnionFieldHospitals2, UnionFieldHospitals3, UnionFieldHospitals4,
        UnionFieldHospitals5, UnionFieldHospitals6, UnionFieldHospitals7, UnionFieldHospitals8,
        UnionFieldHospitals9, UnionFieldHospitals10, UnionFieldHospitals11, UnionFieldHospitals12;

    void OnCreate() override;
    void OnDestroy() override;

    void PlayerSentToHospital();
    void MovePlayerToHospital();               // the return, 5 s after the knock-out

    void DelayedHospitalText();
    void DelayedReviveText();
    void DisableFadeFromBlack();
    void Heal();
    void HealthRecoveryOff();

    static void Describe(TypeInfo<HospitalManager>& t);

private:
    static void Headline(const std::string& english, const std::string& russian);
    void SetPlayerGravity(bool on) const;
};
