/*
 * Decides the label's visibility once, at the start, so a faction change made later in play does
 * not reach it.
 */
#include "infantry/SoldierVexoControl.h"

#include "frame/GameManager.h"
#include "infantry/SoldierAI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

void SoldierVexoControl::OnStart() {
    const SoldierAI* brain = RefSoldierMotor.Get();
    if (!brain) return;
    // Without a GameManager this is false, and the label is hidden.
    const bool finnishPlayer = GameManager::Instance && !GameManager::Instance->UnionFaction;
    Show(brain->DisplayText, finnishPlayer);
}

void SoldierVexoControl::Describe(TypeInfo<SoldierVexoControl>& t) {
    t.Field("RefSoldierMotor", &SoldierVexoControl::RefSoldierMotor);
}

REGISTER_COMPONENT(SoldierVexoControl);
