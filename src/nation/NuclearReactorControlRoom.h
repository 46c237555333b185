#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class NuclearReactor;
class SoldierMotor;

// The reactor's control room. The player's first visit within 10 m starts the programme; from then
// on the core runs in 2 s cycles, yielding power, plutonium (each full unit a warhead) and depleted
// uranium, its temperature following the control rods set on the room's panel. A core above 310
// degrees may raise the overheating alarm, and 30 to 90 s later melt down: the building wrecked,
// loyalty lost, two radioactive clouds. Scientists and military police staff the site while the
// player is within 400 m.
class NuclearReactorControlRoom : public Component {
public:
    Ref<NuclearReactor> RefNuclearReactor;
    float PowerOutput = 0.f;
    float PlutoniumProduction = 0.f;           // towards the next warhead
    float DepletedUraniumProduction = 0.f;
    float ControlRods = 0.5f;                  // 0 out, about 0.9 in
    float FuelRodsCondition = 1.f;             // scales the power
    bool PlayerNear = false;                   // within 10 m at the last check
    bool PlayerInArea = false;                 // within 400 m at the last check
    float CoreTemperature = 0.f;
    bool CoreMeltedDown = false;               // set by the alarm: the core yields nothing more
    bool MeltdownDone = false;                 // the meltdown has run; it runs once per reactor
    TemplateRef MeltdownParticlesDmgColPrefab; // the cloud
    ObjectRef MeltdownParticlesDmgCol;         // the last cloud made
    int WorkersSimulated = 0;                  // staff made at the first approach
    std::vector<Ref<SoldierMotor>> WorkersSpawned, WorkersSpawnedDisabled;
    ObjectRef Worker;                          // the staff member made last
    std::vector<ObjectRef> ScientistSpawnPositions, SecurityMPSpawnPositions;
    ObjectRef CoolingTowerSteamParticles1, CoolingTowerSteamParticles2;

    void OnEnable() override;
    Routine MainTimer();                       // every 2 s

    void ControlRodIncrease();
    void ControlRodDecrease();
    // The building wrecked, the headline, 0.2 loyalty and two clouds (the second drifts), the
    // warning light for 600 s; a second call does nothing, whether the alarm or a hit on the
    // building brought it.
    void Meltdown();
    void MeltdownLineLightStop();

    void CheckPlayerNear();
    void CheckPlayerInArea();
    void NuclearCoreUpdate();
    void MeltdownRisk();
    void SpawnSimulatedWorkers();
    void SpawnScientistWorker();
    void SpawnSecurityMP();
    void EnableWorkers();
    void DisableWorkers();

    static void Describe(TypeInfo<NuclearReactorControlRoom>& t);

private:
    void SpawnWorker(const TemplateRef& person, const std::vector<ObjectRef>& at);
};
