/*
 * Shows one of two name plates according to the player's side, chosen once at the start; without a
 * GameManager the plate for the non-Soviet side appears.
 */
#include "player/MusketUI.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"

void MusketUI::OnStart() {
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    if (MusketSpringfield1861) MusketSpringfield1861->SetActive(soviet);
    if (MusketEnfield1853) MusketEnfield1853->SetActive(!soviet);
}

void MusketUI::Describe(TypeInfo<MusketUI>& t) {
    t.Field("MusketEnfield1853", &MusketUI::MusketEnfield1853).Field("MusketSpringfield1861", &MusketUI::MusketSpringfield1861);
}

REGISTER_COMPONENT(MusketUI);
