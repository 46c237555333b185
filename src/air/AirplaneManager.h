#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/Routine.h"

class AirplaneControl;
class AirplaneMotor;

// The air war of a battle scene: the aircraft the player stands at or flies, seating him in it and
// putting him beside it, each side's aircraft list with its fighters replaced every 30 s up to the
// start count, bombers on request, the templates the battlefield spawners use, the per-sector groups
// the sector announcement switches on, and the player's air-support mark. The panels around boarding
// are the cockpit's; flying is the aircraft's own.
class AirplaneManager : public Component {
public:
    static AirplaneManager* Instance;

    ObjectRef ActiveAirplane;                  // set within 8 m of one of his side; kept until his knock-out
    Ref<AirplaneControl> ActiveAirplaneControl;
    Ref<AirplaneMotor> ActiveAirplaneMotor;
    int StartCountAirplanesFIN = 0, StartCountAirplanesRUS = 0;
    std::vector<ObjectRef> AirplanesFIN, AirplanesRUS;
    std::vector<ObjectRef> AirplaneSectorsFIN;     // groups by entry, switched on by the sector announcement
    std::vector<ObjectRef> AirplaneSectorsRUS;
    std::vector<ObjectRef> AirfieldsFIN, AirfieldsRUS;
    ObjectRef AirplaneSpawnLocationFIN, AirplaneSpawnLocationRUS;
    ObjectRef BomberSpawnLocationFIN, BomberSpawnLocationRUS;
    TemplateRef FokkerXXI, PolikarpovI16, TupolevSB2FIN, TupolevSB2RUS, SturmovikIL2;
    ObjectRef Airplane;                        // made last
    ObjectRef PlayerMarkAirsupportFlare;
    bool PlayerMarkPosActive = false;
    bool CooldownFinnishBomberSpawn = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();

    // Seats the player in the active aircraft, and puts him 5 m to its right.
    void EnterPlane();
    void ExitPlane();
    void SpawnAirplaneFinnish();
    void SpawnAirplaneRussian();
    void SpawnBomberFinnish();
    void SpawnBomberRussian();
    void DelayMarkPosNull();
    void MarkPosNull();
    void FinnishBomberSpawnCooldownStop();

    static void Describe(TypeInfo<AirplaneManager>& t);
};
