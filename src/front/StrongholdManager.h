#pragma once
#include <vector>

#include "platform/Component.h"

// The stronghold the player stands at, and the strongholds each side holds in each of the twelve
// sectors. Only the sandbox's generation of bases fills the lists; captures do not move entries.
class StrongholdManager : public Component {
public:
    static StrongholdManager* Instance;

    ObjectRef ActiveStronghold;                // none while he stands at none

    std::vector<ObjectRef> ConfederateStrongholdsSector1, ConfederateStrongholdsSector2,
        ConfederateStrongholdsSector3, ConfederateStrongholdsSector4, ConfederateStrongholdsSector5,
        ConfederateStrongholdsSector6, ConfederateStrongholdsSector7, ConfederateStrongholdsSector8,
        ConfederateStrongholdsSector9, ConfederateStrongholdsSector10, ConfederateStrongholdsSector11,
        ConfederateStrongholdsSector12;
    std::vector<ObjectRef> UnionStrongholdsSector1, UnionStrongholdsSector2, UnionStrongholdsSector3,
        UnionStrongholdsSector4, UnionStrongholdsSector5, UnionStrongholdsSector6, UnionStrongholdsSector7,
        UnionStrongholdsSector8, UnionStrongholdsSector9, UnionStrongholdsSector10, UnionStrongholdsSector11,
        UnionStrongholdsSector12;

    void OnCreate() override;
    void OnDestroy() override;

    // The list of one side (true: side 2) in a sector 1..12; null for any other sector.
    std::vector<ObjectRef>* Strongholds(bool unionSide, int sector);

    static void Describe(TypeInfo<StrongholdManager>& t);
};
