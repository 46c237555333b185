/*
 * Populates the single battlefield by handing each call to a short-lived SandboxSpawnerRun built
 * over this component's own fields. The run keeps only references and the layout, so whatever one
 * call stores, such as the bases or SpawnPos, is there for the next call's new run. OnStart plays
 * the whole sequence; the single steps can also be called alone, but those that place things
 * around a base count on SpawnBases having filled the base fields.
 */
#include "world/SandboxUnitSpawner.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"

// The fields are this component's; the run is the layout's.
SandboxSpawnerRun SandboxUnitSpawner::Run() const {
    // The run takes mutable references, while GroundHeight must stay callable on a const spawner;
    // that path only reads the fields.
    auto& self = const_cast<SandboxUnitSpawner&>(*this);
    // The order must follow the members of SandboxSpawnerFields. The six bases share one type, so
    // two of them swapped would still compile and put units at the wrong base.
    return SandboxSpawnerRun({self.TerrainMain, self.StrongholdFinlandPrefab, self.StrongholdSovietPrefab, self.BaseFin1, self.BaseFin2,
                              self.BaseFin3, self.BaseRUS, self.BaseRUS2, self.BaseRUS3, self.SpawnPos, self.House, self.Structure,
                              self.Reindeer, self.Soldier},
                             SandboxLayout::Single);
}

void SandboxUnitSpawner::OnStart() { Run().Start(*this); }

float SandboxUnitSpawner::GroundHeight(float x, float z) const { return Run().GroundHeight(x, z); }

// Called half a second after Start, in a run of its own; it finds the bases because they are kept
// in this component.
void SandboxUnitSpawner::MovePlayer() { Run().MovePlayer(); }
void SandboxUnitSpawner::SpawnBases() { Run().SpawnBases(); }
void SandboxUnitSpawner::SpawnHouses() { Run().SpawnHouses(); }
void SandboxUnitSpawner::SpawnOilWells() { Run().SpawnOilWells(); }
void SandboxUnitSpawner::SpawnChurches() { Run().SpawnChurches(); }
void SandboxUnitSpawner::SpawnWarehouses() { Run().SpawnWarehouses(); }
void SandboxUnitSpawner::SpawnTentsFIN() { Run().SpawnTentsFIN(); }
void SandboxUnitSpawner::SpawnTentsRUS() { Run().SpawnTentsRUS(); }
void SandboxUnitSpawner::SpawnFieldkitchenFIN() { Run().SpawnFieldkitchenFIN(); }
void SandboxUnitSpawner::SpawnArtilleryFIN() { Run().SpawnArtilleryFIN(); }
void SandboxUnitSpawner::SpawnArtilleryRUS() { Run().SpawnArtilleryRUS(); }
void SandboxUnitSpawner::SpawnTanksFIN() { Run().SpawnTanksFIN(); }
void SandboxUnitSpawner::SpawnTanksRUS() { Run().SpawnTanksRUS(); }
void SandboxUnitSpawner::SpawnVehiclesFIN() { Run().SpawnVehiclesFIN(); }
void SandboxUnitSpawner::SpawnVehiclesRUS() { Run().SpawnVehiclesRUS(); }
void SandboxUnitSpawner::SpawnAirplanesFIN() { Run().SpawnAirplanesFIN(); }
void SandboxUnitSpawner::SpawnAirplanesRUS() { Run().SpawnAirplanesRUS(); }
void SandboxUnitSpawner::SpawnReindeer() { Run().SpawnReindeer(); }
void SandboxUnitSpawner::SpawnSled() { Run().SpawnSled(); }
void SandboxUnitSpawner::SpawnBofors40mmAAFIN() { Run().SpawnBofors40mmAAFIN(); }
void SandboxUnitSpawner::Spawn76mmM1931AARUS() { Run().Spawn76mmM1931AARUS(); }
void SandboxUnitSpawner::SpawnATRifleAxis() { Run().SpawnATRifleAxis(); }
void SandboxUnitSpawner::SpawnATRifleRUS() { Run().SpawnATRifleRUS(); }
void SandboxUnitSpawner::SpawnPanzerschreckSupply() { Run().SpawnPanzerschreckSupply(); }

// The name "MovePlayer" must stay equal to the string that the run's Start passes to Invoke.
void SandboxUnitSpawner::Describe(TypeInfo<SandboxUnitSpawner>& t) {
    t.Field("TerrainMain", &SandboxUnitSpawner::TerrainMain)
        .Field("StrongholdFinlandPrefab", &SandboxUnitSpawner::StrongholdFinlandPrefab).Required()
        .Field("StrongholdSovietPrefab", &SandboxUnitSpawner::StrongholdSovietPrefab).Required()
        .Field("SpawnPos", &SandboxUnitSpawner::SpawnPos)
        .Method("MovePlayer", &SandboxUnitSpawner::MovePlayer);
}

REGISTER_COMPONENT(SandboxUnitSpawner);
