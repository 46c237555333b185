#pragma once
#include <vector>

#include "platform/Component.h"

class SoldierMotor;
struct TemplateRef;

// The space centre's control room: standing inside it (within 10 m) opens the launch panel, the
// start button's payment starts the countdown that lifts the pad's rocket off, and the site's
// scientists and military police come out the first time the player is within 250 m and follow his
// comings and goings. While the pad is empty, a new rocket is imported now and then.
class SpaceCenterControlRoom : public Component {
public:
    bool PlayerNear = false;                   // in the room at the last check
    bool PlayerInArea = false;                 // on the site at the last check
    int LaunchCountdown = 0;                   // seconds left; scene data gives the start
    bool RocketLiftedOff = false;
    // The payload paid for at the start press of the rocket on the pad, recorded once that rocket
    // has flown and gone; -1: none yet.
    int PayloadLaunched = -1;
    int WorkersSimulated = 0;                  // staff still to be made
    std::vector<Ref<SoldierMotor>> WorkersSpawned, WorkersSpawnedDisabled;
    ObjectRef Worker;                          // the one made last
    std::vector<ObjectRef> ScientistSpawnPositions, SecurityMPSpawnPositions;

    void OnStart() override;
    Routine MainTimer();                       // every 2 s
    Routine LaunchCountDownTimer();            // every 1 s once paid

    // Pays for the panel's payload and starts the countdown; false when nothing started.
    bool StartLaunchCountdown();
    void RocketLiftoff();
    // A rocket has arrived: its own countdown, lift-off and payload record.
    void ReadyForNextRocket();

    void CheckSite();
    void CheckRoom();
    void SpawnSimulatedWorkers();
    void EnableWorkers();
    void DisableWorkers();

    static void Describe(TypeInfo<SpaceCenterControlRoom>& t);

private:
    void SpawnWorker(const TemplateRef& person, const std::vector<ObjectRef>& posts);
    int countdownStart = 0;
};
