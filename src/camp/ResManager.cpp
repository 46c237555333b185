#include "camp/ResManager.h"

#include <string>

#include "frame/GameManager.h"
#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"

ResManager* ResManager::Instance = nullptr;

void ResManager::OnCreate() { Instance = this; }

void ResManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ResManager::OnStart() {
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->TransferMenuActivate) return;
    const std::string side = gm->UnionFaction ? "U" : "C";
    Wood = Prefs::GetFloat(side + "Wood");
    Iron = Prefs::GetFloat(side + "Iron");
    Cotton = Prefs::GetFloat(side + "Cotton");
    Stone = Prefs::GetFloat(side + "Stone");
    if (LoadManager* load = LoadManager::Instance) {
        if (gm->UnionFaction) load->LoadGameUnion();
        else load->LoadGameCSA();
    }
    gm->TransferMenuActivate = false;
}

void ResManager::Describe(TypeInfo<ResManager>& t) {
    t.Field("Wood", &ResManager::Wood)
        .Field("Iron", &ResManager::Iron)
        .Field("Cotton", &ResManager::Cotton)
        .Field("Stone", &ResManager::Stone);
}

REGISTER_COMPONENT(ResManager);
