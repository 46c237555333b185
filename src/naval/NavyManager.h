#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// Both navies' bookkeeping: ships afloat per kind and side, ships left and losses per side (the HUD's
// counters and the win bar read them), the side-1 ironclads and side-2 flagships the attack plans
// aim at, and the wreckage a sunk ship leaves. Docks, rebuilding and blockades are still to come.
class NavyManager : public Component {
public:
    static NavyManager* Instance;

    int IroncladsCSN = 0, IroncladsUnion = 0;
    int SteamerGunboatsCSN = 0, SteamerGunboatsUnion = 0;
    int TorpedoBoatsCSN = 0, TorpedoBoatsUnion = 0;
    int GunboatsCSN = 0, GunboatsUnion = 0;
    int MortarSchoonersCSN = 0, MortarSchoonersUnion = 0;
    int MortarBargesCSN = 0, MortarBargesUnion = 0;
    int TransportsCSN = 0, TransportsUnion = 0;
    int SloopOfWarsUnion = 0;
    int ConfederateShipsLeft = 0, UnionShipsLeft = 0;
    int ShipsLostTotalCSN = 0, ShipsLostTotalUnion = 0;
    std::vector<ObjectRef> ListIroncladsCSN;
    std::vector<ObjectRef> Flagships;
    TemplateRef RubbleWoodPrefab, RubbleIronPrefab;

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateNavyCounterUI();

    static void Describe(TypeInfo<NavyManager>& t);
};
