#pragma once
#include <vector>

#include "platform/Component.h"

// The sector the player is in and the deaths of each side per sector (entry sector - 1; the scene
// supplies the entries). Counting the dead is the dying's work; the campaign reads the tallies.
class WarManager : public Component {
public:
    static WarManager* Instance;

    int ActiveSector = 0;
    int ConfederateForceCount = 0, UnionForceCount = 0;           // each side's forces; vehicles add 3 (or 2)
    std::vector<int> ConfederateSectorForces, UnionSectorForces;   // per sector, entry sector - 1
    std::vector<int> ConfederateSectorDeaths, UnionSectorDeaths;     // riders' deaths raise them
    std::vector<int> ConfederateSectorDeathsInf, ConfederateSectorDeathsArt, ConfederateSectorDeathsCav;
    std::vector<int> UnionSectorDeathsInf, UnionSectorDeathsArt, UnionSectorDeathsCav;
    std::vector<int> ConfederateSectorSpawns, UnionSectorSpawns;   // soldiers sent to camps per sector

    void OnCreate() override;
    void OnDestroy() override;

    // One tally's entry for a sector; a sector without an entry has counted no deaths.
    static int DeathsIn(const std::vector<int>& tally, int sector);

    static void Describe(TypeInfo<WarManager>& t);
};
