/*
 * Moves a soldier through a cycle of gathering trees, claiming one, felling it and starting over.
 * TreeSelected gates the cycle: the timer looks for trees only while it is false, and TreeFall
 * pays only while it is true. Gathering must come before selecting, because the choice reads two
 * parallel lists by one index. TreeManager's list is shared by the soldiers and keeps two of them
 * off the same tree.
 */
#include "squad/SoldierCutTrees.h"

#include <algorithm>

#include "camp/ResManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "world/TerrainModManager.h"
#include "world/TreeManager.h"

namespace {

// The terrain keeps no identity for a tree: two records are one tree when every field agrees.
bool SameTree(const TreeInstance& a, const TreeInstance& b) {
    // Exact comparison of floats works because claimed trees are copies of the terrain's records,
    // not recomputed values.
    return a.Position == b.Position && a.WidthScale == b.WidthScale && a.HeightScale == b.HeightScale &&
           a.Rotation == b.Rotation && a.Color == b.Color && a.LightmapColor == b.LightmapColor &&
           a.PrototypeIndex == b.PrototypeIndex;
}

// Without a TreeManager no claims are kept, and every tree counts as free.
bool Taken(const TreeInstance& tree) {
    const TreeManager* trees = TreeManager::Instance;
    return trees && std::any_of(trees->TreesBeeingCut.begin(), trees->TreesBeeingCut.end(),
                                [&](const TreeInstance& cut) { return SameTree(cut, tree); });
}

} // namespace

void SoldierCutTrees::OnEnable() { RestartRoutine("MainTimer"); }

Routine SoldierCutTrees::MainTimer() {
    for (;;) {
        co_await Wait(8.f);
        const SoldierMotor* body = FromSoldierMotor.Get();
        // The loop idles here instead of ending, so a soldier put on the detail later is served by
        // the same timer.
        if (!CuttingTrees || TreeSelected || (body && body->Dead)) continue;
        CheckForTreesNear();
        SelectRandomTree();
    }
}

void SoldierCutTrees::CheckForTreesNear() {
    Terrain* ground = TerrainModManager::Instance ? TerrainModManager::Instance->TerrainMain.Get() : nullptr;
    // Leaves the lists of the last gathering in place when there is no ground to read.
    if (!ground) return;
    terrain = ground;
    // Both lists start anew: a pass that found no free tree leaves its trees gathered.
    TreePositions.clear();
    TreeInstances.clear();
    const Vector3 own = GetTransform().Position();
    const TerrainData& data = ground->Data();
    // The lookup grid gives a square round him, in index order; the distance decides.
    std::vector<int> near;
    // The small margin keeps a tree at the rim inside the square despite rounding. Corners lie
    // about 42 m away, so the distance test below is still needed.
    const Vector3 reach(Reach + 0.01f);
    data.TreesInArea(ground->Normalise(own - reach), ground->Normalise(own + reach), near);
    for (int i : near) {
        const TreeInstance& tree = data.GetTreeInstance(i);
        // Written as a negation so that a height that is not a number is rejected too, along with
        // zero and less.
        if (!(tree.HeightScale > 0.f) || tree.PrototypeIndex < 0 || tree.PrototypeIndex > 2) continue;
        const Vector3 at = ground->TreeWorldPosition(tree);
        // Height differences count in this distance, and a tree at exactly 30 m is out.
        if (!(glm::length(at - own) < Reach)) continue;
        TreePositions.push_back(at);
        TreeInstances.push_back(tree);
    }
}

void SoldierCutTrees::SelectRandomTree() {
    // One draw among the free trees: the same odds as drawing again on a taken one, and it ends.
    std::vector<std::size_t> free;
    // Bounded by both lists because Reset empties only TreeInstances.
    for (std::size_t i = 0; i < TreeInstances.size() && i < TreePositions.size(); ++i)
        if (!Taken(TreeInstances[i])) free.push_back(i);
    if (free.empty()) return;
    // The upper bound is exclusive: three free trees give a draw of 0, 1 or 2.
    const std::size_t pick = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    ActiveTree = TreeInstances[pick];
    if (SoldierAI* brain = FromSoldierAI.Get()) brain->Waypoint = TreePositions[pick];
    TreeSelected = true;
    // The claim is what Taken finds when another soldier chooses.
    if (TreeManager::Instance) TreeManager::Instance->TreesBeeingCut.push_back(ActiveTree);
}

void SoldierCutTrees::TreeFall() {
    const SoldierMotor* body = FromSoldierMotor.Get();
    // Outside state 6 the call pays nothing and the tree stays chosen.
    if (!body || body->Opmode != 6 || !TreeSelected) return;
    Log::Write("Tree FALL");
    if (ResManager::Instance) ResManager::Instance->Wood += WoodPerTree;
    // Drops TreeSelected after the payment, so a repeated call pays nothing and the timer may look
    // again.
    Reset();
}

// Leaves the claim in TreeManager's list and the old positions, which the next gathering replaces.
void SoldierCutTrees::Reset() {
    AxeTime = 0.f;
    TreeSelected = false;
    TreeInstances.clear();
}

void SoldierCutTrees::Describe(TypeInfo<SoldierCutTrees>& t) {
    using S = SoldierCutTrees;
    t.Field("FromSoldierAI", &S::FromSoldierAI)
        .Field("FromSoldierMotor", &S::FromSoldierMotor)
        .Field("CuttingTrees", &S::CuttingTrees)
        .Field("TreeSelected", &S::TreeSelected)
        .Field("AxeTime", &S::AxeTime)
        .Field("terrain", &S::terrain)
        .Routine("MainTimer", &S::MainTimer)
        .Method("CheckForTreesNear", &S::CheckForTreesNear)
        .Method("SelectRandomTree", &S::SelectRandomTree)
        .Method("TreeFall", &S::TreeFall)
        .Method("Reset", &S::Reset);
}

REGISTER_COMPONENT(SoldierCutTrees);
