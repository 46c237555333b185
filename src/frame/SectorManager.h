#pragma once
#include <vector>

#include "platform/Component.h"

// The four sectors that share the main battle scene: shows the active sector's soldier groups (and
// hides the other three sectors'), switches on its aircraft groups and announces its name. Which
// sector is active is the front's; when the announcement runs is the scene data's.
class SectorManager : public Component {
public:
    static SectorManager* Instance;

    std::vector<ObjectRef> SectorSoldiersFIN;  // entry k - 1 for sector k (1 to 4)
    std::vector<ObjectRef> SectorSoldiersRUS;
    ObjectRef GenericTerrainFolder;            // shown by the aircraft panel when it finds it hidden

    void OnCreate() override;
    void OnDestroy() override;

    void NewSector();

    static void Describe(TypeInfo<SectorManager>& t);
};
