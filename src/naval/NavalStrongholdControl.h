#pragma once
#include <vector>

#include "platform/Component.h"

// A stretch of water that belongs to one side for the whole scene. Its sensor counts the warships
// of both sides inside; while the owner's ships hold it (side 1 holds ties) its flag flies, and when
// the enemy outnumbers them the flag goes neutral and the owner's docks are under blockade, noted in
// the NavyManager and announced until the owner regains the upper hand.
class NavalStrongholdControl : public Component {
public:
    int Faction = 0;                               // 1 or 2; any other leaves the stronghold inert
    int FactionStart = 0;
    std::vector<ObjectRef> ConfederateShipsNear, UnionShipsNear;
    std::vector<ObjectRef> ConfederateShipsMissing, UnionShipsMissing;   // dropped as lost, only appended to
    ObjectRef ConfederateFlag, UnionFlag, NeutralFlag;
    bool Blockaded = false;

    void OnStart() override;

    void RandomTimerStart();
    Routine MainTimer();
    void UpdateStrongpoint();
    void NeutralControl();
    void UnionControl();
    void ConfederateControl();
    void DockBlackade();
    void BlockadeLifted();

    static void Describe(TypeInfo<NavalStrongholdControl>& t);

private:
    void Fly(const ObjectRef& flag);
};
