#pragma once
#include <vector>

#include "platform/Component.h"

// The campaign's strongpoints by sector and side as placed in the scene, the start lists the
// campaign save compares against, the stronghold the player last entered and the HUD's count of
// each side's strongholds in the active sector. Captures move no entry: who holds a point now is
// only its own Faction.
class StrongholdManager : public Component {
public:
    static StrongholdManager* Instance;

    std::vector<ObjectRef> ConfederateStrongholdsSector1, ConfederateStrongholdsSector2,
        ConfederateStrongholdsSector3, ConfederateStrongholdsSector4, ConfederateStrongholdsSector5,
        ConfederateStrongholdsSector6, ConfederateStrongholdsSector7, ConfederateStrongholdsSector8,
        ConfederateStrongholdsSector9, ConfederateStrongholdsSector10, ConfederateStrongholdsSector11,
        ConfederateStrongholdsSector12;
    std::vector<ObjectRef> UnionStrongholdsSector1, UnionStrongholdsSector2, UnionStrongholdsSector3,
        UnionStrongholdsSector4, UnionStrongholdsSector5, UnionStrongholdsSector6, UnionStrongholdsSector7,
        UnionStrongholdsSector8, UnionStrongholdsSector9, UnionStrongholdsSector10, UnionStrongholdsSector11,
        UnionStrongholdsSector12;
    // What each side holds at the start of the sectors the campaign save covers; the same points in
    // the same order as the side's list of that sector.
    std::vector<ObjectRef> FinStartStrongholdsSector1, FinStartStrongholdsSector2, FinStartStrongholdsSector3,
        FinStartStrongholdsSector4, FinStartStrongholdsSector5, FinStartStrongholdsSector8,
        FinStartStrongholdsSector9, FinStartStrongholdsSector10;
    std::vector<ObjectRef> SovietStartStrongholdsSector1, SovietStartStrongholdsSector2,
        SovietStartStrongholdsSector3, SovietStartStrongholdsSector4, SovietStartStrongholdsSector5,
        SovietStartStrongholdsSector8, SovietStartStrongholdsSector9, SovietStartStrongholdsSector10;

    ObjectRef ActiveStronghold;                // the non-camp point he last entered; never cleared

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The HUD counts show the sizes of the active sector's two lists; any sector but 1..12 leaves them.
    void UpdateStrongholdCountUI();

    // The list of one side (true: side 2) in a sector 1..12; null for any other sector.
    std::vector<ObjectRef>* Strongholds(bool unionSide, int sector);
    // A side's start list of sectors 1..5, 8, 9, 10; null for any other sector.
    std::vector<ObjectRef>* StartStrongholds(bool unionSide, int sector);

    static void Describe(TypeInfo<StrongholdManager>& t);
};
