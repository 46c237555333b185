#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// Both navies' bookkeeping: ships afloat per kind and side against their targets, ships left and
// losses per side (the HUD's counters and the win bar read them), each side's docks and the one
// nearest the player, the side-1 ironclads and side-2 flagships the attack plans aim at, the
// blockades, and the wreckage a sunk ship leaves. Every 60 s a side short of a kind gets one ship
// of it at its nearest dock, where the player's own ship leaves room.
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
    int StartCountSloopOfWarsUnion = 0;
    int StartCountIroncladsCSN = 0, StartCountIroncladsUnion = 0, StartCountSteamerGunboatsCSN = 0, StartCountSteamerGunboatsUnion = 0, StartCountTorpedoboatsCSN = 0, StartCountTorpedoboatsUnion = 0, StartCountGunboatsCSN = 0, StartCountGunboatsUnion = 0, StartCountMortarSchoonersCSN = 0, StartCountMortarSchoonersUnion = 0, StartCountMortarBargesCSN = 0, StartCountMortarBargesUnion = 0;
    TemplateRef IroncladCSNPrefab, IroncladUnionPrefab, SteamerGunboatCSNPrefab, SteamerGunboatUnionPrefab, TorpedoBoatCSNPrefab, TorpedoboatUnionPrefab, GunboatCSNPrefab, GunboatUnionPrefab, MortarSchoonerCSNPrefab, MortarSchoonerUnionPrefab, MortarBargeCSNPrefab, MortarBargeUnionPrefab, SteamerCSNPrefab, SteamerUnionPrefab;
    std::vector<ObjectRef> DocksCSN, DocksUnion;
    ObjectRef DockNearestCSN, DockNearestUnion;
    int DockDistSqr1 = 0, DockDistSqr2 = 0, DockDistSqr3 = 0;
    bool FreeDockSpaceCSN = false, FreeDockSpaceUnion = false;
    ObjectRef DockBlockedCSN, DockBlockedUnion;     // the side's naval stronghold under blockade
    int ConfederateShipsLeft = 0, UnionShipsLeft = 0;
    int ShipsLostTotalCSN = 0, ShipsLostTotalUnion = 0;
    std::vector<ObjectRef> ListIroncladsCSN;
    std::vector<ObjectRef> Flagships;
    TemplateRef RubbleWoodPrefab, RubbleIronPrefab;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Over the first three docks of the side's list only; none with no dock listed.
    void SetDockNearestCSA();
    void SetDockNearestUnion();
    void CheckForFreeDockSpaceCSN();
    void CheckForFreeDockSpaceUnion();
    // One ship of the kind at the side's nearest dock, counted afloat; nothing without that dock.
    void SpawnIroncladAtDockCSN();
    void SpawnIroncladAtDockUnion();
    void SpawnSteamerGunboatAtDockCSN();
    void SpawnSteamerGunboatAtDockUnion();
    void SpawnTorpedoBoatAtDockCSN();
    void SpawnTorpedoBoatAtDockUnion();
    void SpawnGunboatAtDockCSN();
    void SpawnGunboatAtDockUnion();
    void SpawnMortarSchoonerAtDockCSN();
    void SpawnMortarSchoonerAtDockUnion();
    void SpawnMortarBargeAtDockCSN();
    void SpawnMortarBargeAtDockUnion();
    void SpawnSteamerAtDockCSN();
    void SpawnSteamerAtDockUnion();
    Routine ShipRespawnTimer();

    void UpdateNavyCounterUI();

    static void Describe(TypeInfo<NavyManager>& t);

    struct Side;                                   // one side's docks and replaced kinds

private:
    void Spawn(const Side& side, TemplateRef NavyManager::*prefab, int NavyManager::*afloat);
    void SetDockNearest(const Side& side);
    void CheckForFreeDockSpace(const Side& side);
    void Replace(const Side& side);
};
