/*
 * Shows one of two rifle name plates by the player's side, once at the start; a later change of
 * side does not swap them.
 */
#include "player/SniperUI.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"

void SniperUI::OnStart() {
    // Without a GameManager the Whitworth plate shows.
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    if (MorganJamesRifleScoped) MorganJamesRifleScoped->SetActive(soviet);
    if (WhitworthRifleScoped) WhitworthRifleScoped->SetActive(!soviet);
}

void SniperUI::Describe(TypeInfo<SniperUI>& t) {
    t.Field("WhitworthRifleScoped", &SniperUI::WhitworthRifleScoped)
        .Field("MorganJamesRifleScoped", &SniperUI::MorganJamesRifleScoped);
}

REGISTER_COMPONENT(SniperUI);
