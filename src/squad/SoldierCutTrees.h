#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/TerrainData.h"

class SoldierAI;
class SoldierMotor;
class Terrain;

// A soldier's share of the tree-cutting detail. Once the player's order puts him on it, every 8 s
// without a tree he looks for a standing tree within 30 m that no one has taken, takes it and sends
// his body there; the body chops (state 6) and calls TreeFall after 20 s, which pays the camp its
// wood. A tree once taken stays taken for the scene, felled or not.
class SoldierCutTrees : public Component {
public:
    Ref<SoldierAI> FromSoldierAI;               // whose Waypoint leads him to the tree
    Ref<SoldierMotor> FromSoldierMotor;
    bool CuttingTrees = false;                  // on the detail; set by the order, cleared by nothing
    std::vector<Vector3> TreePositions;         // world positions of the trees gathered last
    std::vector<TreeInstance> TreeInstances;    // the same trees, same order
    TreeInstance ActiveTree;
    bool TreeSelected = false;                  // a tree is chosen and not yet felled
    float AxeTime = 0.f;                        // seconds of chopping on the chosen tree
    Ref<Terrain> terrain;                       // the battlefield ground read at gathering

    static constexpr float Reach = 30.f;        // metres from the soldier to a tree he may take
    static constexpr float ChopSeconds = 20.f;  // chopping that fells a tree
    static constexpr float WoodPerTree = 2.f;

    void OnEnable() override;

    void CheckForTreesNear();
    // Takes one of the gathered trees that no soldier has taken; none free: takes nothing, and
    // the next pass of the timer gathers and looks again.
    void SelectRandomTree();
    void TreeFall();
    void Reset();

    Routine MainTimer();

    static void Describe(TypeInfo<SoldierCutTrees>& t);
};
