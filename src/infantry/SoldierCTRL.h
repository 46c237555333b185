#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class OfficerAI;
class SoldierAI;
class SoldierMotor;

// Every person's distance switch: wakes a sleeping person when the player comes back within range
// (the brain, or an officer's own, puts him to sleep), keeps the body's NearPlayer flag and touch
// sensor in step with the player's distance, and lets people of side 2 cheer him, the more often
// the more loyal the nation. Ship crews never wake through it.
class SoldierCTRL : public Component {
public:
    Ref<SoldierAI> FromSoldierAI;              // soldiers and civilians
    Ref<OfficerAI> FromOfficerAI;              // officers
    Ref<SoldierMotor> FromSoldierMotor;
    bool Disabled = false;                     // asleep
    float DisableRange = 0.f;                  // wake-up distance, metres, far-detail mesh unseen
    float DisableRangeVisible = 0.f;           // wake-up distance while it is seen
    bool NavalCrew = false;
    bool CheerCoolingdown = false;
    float MainTimerTime = 2.f;                 // wait of the wake-up check: 2 s first, then 4 (1 while the player flies)

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();
    Routine NearPlayerCheckTimer();
    void EnableSoldier();
    void CheerStop();
    void CheerCooldownEnd();
    // Whether some camera sees the far-detail mesh; a sleeper's is switched off and seen by none.
    bool SeenByACamera() const;

    static void Describe(TypeInfo<SoldierCTRL>& t);

private:
    bool MayWake() const;
    void PutBack(Transform& own, const Vector3& at);
    void CheerCheck();
};
