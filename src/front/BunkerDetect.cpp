/*
 * Keeps a bunker's occupancy in step with the colliders that enter and leave its sensor. A
 * soldier's state is held twice, in the bunker's SoldiersInBunkers list and in his motor's
 * InBunker flag, and both are changed together here. The player is never listed: he sets
 * BunkerManager's ActiveBunker, from which the panel takes its contents.
 */
#include "front/BunkerDetect.h"

#include <algorithm>
#include <string>

#include "front/BunkerControl.h"
#include "front/BunkerManager.h"
#include "front/BunkerUI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

namespace {

// Null stands for a shut bunker, so callers must test the result before comparing a tag with it.
const char* SideTag(int faction) { return faction == 1 ? "SoldierS" : faction == 2 ? "SoldierN" : nullptr; }

} // namespace

void BunkerDetect::OnTriggerEnter(Collider& other) {
    BunkerControl* bunker = RefBunkerControl.Get();
    const char* sideTag = bunker ? SideTag(bunker->Faction) : nullptr;
    if (!sideTag) return;                      // a shut bunker ignores everyone
    Object& who = other.GetObject();
    if (who.Tag == "Player") {
        if (PlayerMotor* player = who.GetComponentInParent<PlayerMotor>()) player->InBunker = true;
        // This has to come before UpdateBunkerDisplay, which finds the bunker to show through
        // ActiveBunker.
        if (BunkerManager* manager = BunkerManager::Instance) manager->ActiveBunker = &bunker->GetObject();
        if (BunkerUI* panel = BunkerUI::Instance) {
            panel->UpdateBunkerDisplay();
            Show(panel->BunkerMainUI, true);
        }
        return;
    }
    if (who.Tag != sideTag) return;
    auto& inside = bunker->SoldiersInBunkers;
    // A soldier already listed is not added again, so the list's size stays a count of soldiers
    // and one erase on exit is enough to remove him.
    if (std::find(inside.begin(), inside.end(), ObjectRef(&who)) != inside.end()) return;
    inside.push_back(&who);
    if (SoldierMotor* body = who.GetComponent<SoldierMotor>()) body->InBunker = true;
}

void BunkerDetect::OnTriggerExit(Collider& other) {
    BunkerControl* bunker = RefBunkerControl.Get();
    if (!bunker || !SideTag(bunker->Faction)) return;
    Object& who = other.GetObject();
    if (who.Tag == "Player") {
        if (PlayerMotor* player = who.GetComponentInParent<PlayerMotor>()) player->InBunker = false;
        if (BunkerManager* manager = BunkerManager::Instance) manager->ActiveBunker = ObjectRef();
        if (BunkerUI* panel = BunkerUI::Instance) Show(panel->BunkerMainUI, false);
        return;
    }
    // By the list, not the tag: a soldier who came in before his side lost the point still leaves.
    auto& inside = bunker->SoldiersInBunkers;
    const auto listed = std::find(inside.begin(), inside.end(), ObjectRef(&who));
    // Someone who was never listed, such as a soldier of the other side, leaves without his motor
    // being touched.
    if (listed == inside.end()) return;
    inside.erase(listed);
    if (SoldierMotor* body = who.GetComponent<SoldierMotor>()) body->InBunker = false;
}

void BunkerDetect::Describe(TypeInfo<BunkerDetect>& t) { t.Field("RefBunkerControl", &BunkerDetect::RefBunkerControl); }

REGISTER_COMPONENT(BunkerDetect);
