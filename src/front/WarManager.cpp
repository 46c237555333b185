/*
 * Holds the war's counts per sector for other code to read, publishes the component through
 * Instance, and looks up single tally entries with a bounds check.
 */
#include "front/WarManager.h"

#include "platform/Describe.h"

WarManager* WarManager::Instance = nullptr;

void WarManager::OnCreate() { Instance = this; }

void WarManager::OnDestroy() {
    // Cleared only by the component it points to, so a replacement created earlier than this
    // destruction stays reachable.
    if (Instance == this) Instance = nullptr;
}

int WarManager::DeathsIn(const std::vector<int>& tally, int sector) {
    // Sectors count from 1 and entries from 0. With three entries, sector 3 reads entry 2, while
    // sectors 0 and 4 return 0. ActiveSector starts at 0, so this also covers the time before a
    // sector is set.
    if (sector < 1 || sector > static_cast<int>(tally.size())) return 0;
    return tally[static_cast<std::size_t>(sector - 1)];
}

void WarManager::Describe(TypeInfo<WarManager>& t) {
    t.Field("ActiveSector", &WarManager::ActiveSector)
        .Field("ConfederateForceCount", &WarManager::ConfederateForceCount)
        .Field("UnionForceCount", &WarManager::UnionForceCount)
        .Field("ConfederateSectorForces", &WarManager::ConfederateSectorForces)
        .Field("UnionSectorForces", &WarManager::UnionSectorForces)
        .Field("ConfederateSectorDeaths", &WarManager::ConfederateSectorDeaths)
        .Field("UnionSectorDeaths", &WarManager::UnionSectorDeaths)
        .Field("ConfederateSectorDeathsInf", &WarManager::ConfederateSectorDeathsInf)
        .Field("ConfederateSectorDeathsArt", &WarManager::ConfederateSectorDeathsArt)
        .Field("ConfederateSectorDeathsCav", &WarManager::ConfederateSectorDeathsCav)
        .Field("UnionSectorDeathsInf", &WarManager::UnionSectorDeathsInf)
        .Field("UnionSectorDeathsArt", &WarManager::UnionSectorDeathsArt)
        .Field("UnionSectorDeathsCav", &WarManager::UnionSectorDeathsCav)
        .Field("ConfederateSectorSpawns", &WarManager::ConfederateSectorSpawns)
        .Field("UnionSectorSpawns", &WarManager::UnionSectorSpawns);
}

REGISTER_COMPONENT(WarManager);
