/*
 * Finds a stronghold list by side and sector number, where the class holds a separately named
 * member for each pair. Tables of member pointers turn the number into the member; the lookups
 * apply them to this object and return a pointer to the list itself, or null where there is none.
 * The HUD count builds on that lookup: half a second after the start it takes the active sector
 * and writes the size of both sides' lists.
 */
#include "front/StrongholdManager.h"

#include <string>

#include "front/WarManager.h"
#include "frame/GameMainUI.h"
#include "platform/Describe.h"
#include "platform/Text.h"

StrongholdManager* StrongholdManager::Instance = nullptr;

// A manager created later takes Instance over from an earlier one.
void StrongholdManager::OnCreate() { Instance = this; }

// The delay gives the war manager and the HUD time to come up; the count returns silently if
// either is absent, and this call is made once.
void StrongholdManager::OnStart() { Invoke("UpdateStrongholdCountUI", 0.5f); }

void StrongholdManager::OnDestroy() {
    // When a second manager has already taken over, destroying the first must not leave Instance
    // null.
    if (Instance == this) Instance = nullptr;
}

namespace {

using StrongholdList = std::vector<ObjectRef> StrongholdManager::*;

// Position carries the sector: entry i is sector i + 1, so two swapped lines would hand out the
// wrong sector's list without any error. A pointer to member names the field and not an object, so
// the table can be constant and serve any instance.
constexpr StrongholdList ConfederateLists[] = {
    &StrongholdManager::ConfederateStrongholdsSector1,  &StrongholdManager::ConfederateStrongholdsSector2,
    &StrongholdManager::ConfederateStrongholdsSector3,  &StrongholdManager::ConfederateStrongholdsSector4,
    &StrongholdManager::ConfederateStrongholdsSector5,  &StrongholdManager::ConfederateStrongholdsSector6,
    &StrongholdManager::ConfederateStrongholdsSector7,  &StrongholdManager::ConfederateStrongholdsSector8,
    &StrongholdManager::ConfederateStrongholdsSector9,  &StrongholdManager::ConfederateStrongholdsSector10,
    &StrongholdManager::ConfederateStrongholdsSector11, &StrongholdManager::ConfederateStrongholdsSector12};
// Same order and length as the Confederate table, since Strongholds picks one of the two and uses
// the same index on either.
constexpr StrongholdList UnionLists[] = {
    &StrongholdManager::UnionStrongholdsSector1,  &StrongholdManager::UnionStrongholdsSector2,
    &StrongholdManager::UnionStrongholdsSector3,  &StrongholdManager::UnionStrongholdsSector4,
    &StrongholdManager::UnionStrongholdsSector5,  &StrongholdManager::UnionStrongholdsSector6,
    &StrongholdManager::UnionStrongholdsSector7,  &StrongholdManager::UnionStrongholdsSector8,
    &StrongholdManager::UnionStrongholdsSector9,  &StrongholdManager::UnionStrongholdsSector10,
    &StrongholdManager::UnionStrongholdsSector11, &StrongholdManager::UnionStrongholdsSector12};

// The start lists exist for sectors 1 to 5, 8, 9 and 10 only.
constexpr int StartSectors[] = {1, 2, 3, 4, 5, 8, 9, 10};
// Runs parallel to StartSectors: entry i belongs to sector StartSectors[i], so index 5 is sector
// 8, not 6. A sector added needs an entry at the same place in all three arrays.
constexpr StrongholdList FinStartLists[] = {
    &StrongholdManager::FinStartStrongholdsSector1, &StrongholdManager::FinStartStrongholdsSector2,
    &StrongholdManager::FinStartStrongholdsSector3, &StrongholdManager::FinStartStrongholdsSector4,
    &StrongholdManager::FinStartStrongholdsSector5, &StrongholdManager::FinStartStrongholdsSector8,
    &StrongholdManager::FinStartStrongholdsSector9, &StrongholdManager::FinStartStrongholdsSector10};
constexpr StrongholdList SovietStartLists[] = {
    &StrongholdManager::SovietStartStrongholdsSector1, &StrongholdManager::SovietStartStrongholdsSector2,
    &StrongholdManager::SovietStartStrongholdsSector3, &StrongholdManager::SovietStartStrongholdsSector4,
    &StrongholdManager::SovietStartStrongholdsSector5, &StrongholdManager::SovietStartStrongholdsSector8,
    &StrongholdManager::SovietStartStrongholdsSector9, &StrongholdManager::SovietStartStrongholdsSector10};

} // namespace

// The range check keeps the index within the twelve entries: unionSide true and sector 12 take
// index 11 of UnionLists, which is UnionStrongholdsSector12. The caller gets the member itself and
// not a copy, so changes through the pointer change the manager's list, and the pointer must not
// outlive the manager.
std::vector<ObjectRef>* StrongholdManager::Strongholds(bool unionSide, int sector) {
    if (sector < 1 || sector > 12) return nullptr;
    return &(this->*(unionSide ? UnionLists : ConfederateLists)[sector - 1]);
}

// Searches for the sector instead of subtracting one, because the numbers have gaps: sector 9 is
// found at i = 6, while 6, 7, 11 and 12 match nothing and give null.
std::vector<ObjectRef>* StrongholdManager::StartStrongholds(bool unionSide, int sector) {
    for (std::size_t i = 0; i < std::size(StartSectors); ++i)
        if (StartSectors[i] == sector) return &(this->*(unionSide ? SovietStartLists : FinStartLists)[i]);
    return nullptr;
}

// Writes once per call and does not watch the lists or the sector, so a change shows only after
// another call.
void StrongholdManager::UpdateStrongholdCountUI() {
    if (!WarManager::Instance || !GameMainUI::Instance) return;
    const int sector = WarManager::Instance->ActiveSector;
    const std::vector<ObjectRef>* side1 = Strongholds(false, sector);
    const std::vector<ObjectRef>* side2 = Strongholds(true, sector);
    // Both lookups get the same sector, so they are null together; the texts then keep their last
    // values.
    if (!side1 || !side2) return;
    GameMainUI& hud = *GameMainUI::Instance;
    // Each text is checked by itself, so a HUD with just one of them still gets that count. The
    // size counts entries without looking at whether an object stands behind them.
    if (hud.StrongholdCountCSA) hud.StrongholdCountCSA->Value = std::to_string(side1->size());
    if (hud.StrongholdCountUSA) hud.StrongholdCountUSA->Value = std::to_string(side2->size());
}

void StrongholdManager::Describe(TypeInfo<StrongholdManager>& t) {
    t.Field("ActiveStronghold", &StrongholdManager::ActiveStronghold)
        .Field("ConfederateStrongholdsSector1", &StrongholdManager::ConfederateStrongholdsSector1)
        .Field("ConfederateStrongholdsSector2", &StrongholdManager::ConfederateStrongholdsSector2)
        .Field("ConfederateStrongholdsSector3", &StrongholdManager::ConfederateStrongholdsSector3)
        .Field("ConfederateStrongholdsSector4", &StrongholdManager::ConfederateStrongholdsSector4)
        .Field("ConfederateStrongholdsSector5", &StrongholdManager::ConfederateStrongholdsSector5)
        .Field("ConfederateStrongholdsSector6", &StrongholdManager::ConfederateStrongholdsSector6)
        .Field("ConfederateStrongholdsSector7", &StrongholdManager::ConfederateStrongholdsSector7)
        .Field("ConfederateStrongholdsSector8", &StrongholdManager::ConfederateStrongholdsSector8)
        .Field("ConfederateStrongholdsSector9", &StrongholdManager::ConfederateStrongholdsSector9)
        .Field("ConfederateStrongholdsSector10", &StrongholdManager::ConfederateStrongholdsSector10)
        .Field("ConfederateStrongholdsSector11", &StrongholdManager::ConfederateStrongholdsSector11)
        .Field("ConfederateStrongholdsSector12", &StrongholdManager::ConfederateStrongholdsSector12)
        .Field("UnionStrongholdsSector1", &StrongholdManager::UnionStrongholdsSector1)
        .Field("UnionStrongholdsSector2", &StrongholdManager::UnionStrongholdsSector2)
        .Field("UnionStrongholdsSector3", &StrongholdManager::UnionStrongholdsSector3)
        .Field("UnionStrongholdsSector4", &StrongholdManager::UnionStrongholdsSector4)
        .Field("UnionStrongholdsSector5", &StrongholdManager::UnionStrongholdsSector5)
        .Field("UnionStrongholdsSector6", &StrongholdManager::UnionStrongholdsSector6)
        .Field("UnionStrongholdsSector7", &StrongholdManager::UnionStrongholdsSector7)
        .Field("UnionStrongholdsSector8", &StrongholdManager::UnionStrongholdsSector8)
        .Field("UnionStrongholdsSector9", &StrongholdManager::UnionStrongholdsSector9)
        .Field("UnionStrongholdsSector10", &StrongholdManager::UnionStrongholdsSector10)
        .Field("UnionStrongholdsSector11", &StrongholdManager::UnionStrongholdsSector11)
        .Field("UnionStrongholdsSector12", &StrongholdManager::UnionStrongholdsSector12)
        .Field("FinStartStrongholdsSector1", &StrongholdManager::FinStartStrongholdsSector1)
        .Field("FinStartStrongholdsSector2", &StrongholdManager::FinStartStrongholdsSector2)
        .Field("FinStartStrongholdsSector3", &StrongholdManager::FinStartStrongholdsSector3)
        .Field("FinStartStrongholdsSector4", &StrongholdManager::FinStartStrongholdsSector4)
        .Field("FinStartStrongholdsSector5", &StrongholdManager::FinStartStrongholdsSector5)
        .Field("FinStartStrongholdsSector8", &StrongholdManager::FinStartStrongholdsSector8)
        .Field("FinStartStrongholdsSector9", &StrongholdManager::FinStartStrongholdsSector9)
        .Field("FinStartStrongholdsSector10", &StrongholdManager::FinStartStrongholdsSector10)
        .Field("SovietStartStrongholdsSector1", &StrongholdManager::SovietStartStrongholdsSector1)
        .Field("SovietStartStrongholdsSector2", &StrongholdManager::SovietStartStrongholdsSector2)
        .Field("SovietStartStrongholdsSector3", &StrongholdManager::SovietStartStrongholdsSector3)
        .Field("SovietStartStrongholdsSector4", &StrongholdManager::SovietStartStrongholdsSector4)
        .Field("SovietStartStrongholdsSector5", &StrongholdManager::SovietStartStrongholdsSector5)
        .Field("SovietStartStrongholdsSector8", &StrongholdManager::SovietStartStrongholdsSector8)
        .Field("SovietStartStrongholdsSector9", &StrongholdManager::SovietStartStrongholdsSector9)
        .Field("SovietStartStrongholdsSector10", &StrongholdManager::SovietStartStrongholdsSector10);
    // OnStart passes this same string to Invoke, so the two must change together.
    t.Method("UpdateStrongholdCountUI", &StrongholdManager::UpdateStrongholdCountUI);
}

REGISTER_COMPONENT(StrongholdManager);
