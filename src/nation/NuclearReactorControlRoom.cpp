#include "nation/NuclearReactorControlRoom.h"

#include "government/NationManager.h"
#include "platform/Describe.h"

void NuclearReactorControlRoom::Meltdown() {
    if (NationManager* nation = NationManager::Instance) nation->NationalRegimeLoyaltyChange(-0.2f);
}

void NuclearReactorControlRoom::Describe(TypeInfo<NuclearReactorControlRoom>& t) {
    t.Method("Meltdown", &NuclearReactorControlRoom::Meltdown);
}

REGISTER_COMPONENT(NuclearReactorControlRoom);
