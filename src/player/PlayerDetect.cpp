#include "player/PlayerDetect.h"

#include <string>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "frame/GameMainUI.h"
#include "frame/SectorControl.h"
#include "front/WarManager.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"
#include "platform/Show.h"
#include "player/PlayerTools.h"
#include "vehicles/HorseControl.h"
#include "vehicles/HorseManager.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"
#include "vehicles/TrainUI.h"
#include "world/SectorTerrainManager.h"

namespace {

// The outer panel of each gun kind's tag; none for other tags.
ObjectRef GunPanel(const std::string& tag) {
    const GameMainUI* ui = GameMainUI::Instance;
    if (!ui) return {};
    if (tag == "Cannon") return ui->CannonUI;
    if (tag == "Mortar") return ui->MortarUI;
    if (tag == "Rocket") return ui->RocketUI;
    if (tag == "GatlingGun") return ui->GatlingGunUI;
    return {};
}

bool IsGunTag(const std::string& tag) {
    return tag == "Cannon" || tag == "Mortar" || tag == "Rocket" || tag == "GatlingGun";
}

// The gun-kind code of a gun by its tag and what it carries; -1 for a gun that lacks its kind's
// control, which no panel can work.
int GunKind(const Object& gun) {
    const std::string& tag = gun.Tag;
    if (tag == "Cannon") return gun.GetComponent<CannonControl>() ? 0 : 1;
    if (tag == "Mortar") return gun.GetComponent<MortarControl>() ? 2 : -1;
    if (tag == "Rocket") return gun.GetComponent<RocketControl>() ? 4 : -1;
    if (tag == "GatlingGun") return gun.GetComponent<GatlingGunControl>() ? 3 : -1;
    return -1;
}

// The first gun walked up to stays the active one until he walks away from it. A panel only ever
// shows for the active piece: a second gun's panel beside it (of another kind, or left behind when
// the first is walked away from) would seat him on nothing.
void GunEntered(Object& gun) {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    const int kind = GunKind(gun);
    if (!artillery || kind < 0 || artillery->ActiveCannon) return;
    artillery->ActiveCannon = &gun;
    artillery->CannonType = kind;
    if (const ObjectRef panel = GunPanel(gun.Tag); !Shown(panel)) Show(panel, true);
}

void GunLeft(Object& gun) {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    if (!artillery || artillery->ActiveCannon.Get() != &gun) return;
    artillery->ActiveCannon = nullptr;
    if (const ObjectRef panel = GunPanel(gun.Tag); Shown(panel)) Show(panel, false);
}

// A train engine's trigger sits under the train.
void TrainEntered(Object& trigger) {
    TrainManager* trains = TrainManager::Instance;
    Object* train = trigger.GetTransform().Parent();
    if (!trains || trains->ActiveTrain || !train) return;
    trains->ActiveTrain = train;
    trains->ActiveTrainEngine = train->GetComponent<TrainEngine>();
    if (TrainUI::Instance) Show(TrainUI::Instance->NearTrainUI, true);
}

// Walking out of any engine's trigger ends the active train, whichever it was.
void TrainLeft() {
    TrainManager* trains = TrainManager::Instance;
    if (!trains || !trains->ActiveTrain) return;
    trains->ActiveTrain = nullptr;
    trains->ActiveTrainEngine = nullptr;
    if (TrainUI::Instance) Show(TrainUI::Instance->NearTrainUI, false);
}

void SectorEntered(const Object& zone) {
    const SectorControl* sector = zone.GetComponent<SectorControl>();
    if (!sector) return;
    const int nr = sector->SectorNr;
    if (WarManager::Instance) WarManager::Instance->ActiveSector = nr;
    Prefs::SetInt("ActiveSector", nr);
    if (SectorTerrainManager* terrain = SectorTerrainManager::Instance) {
        terrain->ActiveSector = nr;
        terrain->LoadSceneAdditive(nr);
    }
}

void SectorLeft(const Object& zone) {
    const SectorControl* sector = zone.GetComponent<SectorControl>();
    if (sector && SectorTerrainManager::Instance) SectorTerrainManager::Instance->UnLoadSceneAdditive(sector->SectorNr);
}

ObjectRef CratePanel() { return GameMainUI::Instance ? GameMainUI::Instance->LandMineSupplyCrateUI : ObjectRef(); }

void CrateEntered(Object& crate) {
    PlayerTools* tools = PlayerTools::Instance;
    if (Shown(CratePanel()) || !tools) return;
    tools->ActiveLandMineSupply = &crate;
    tools->LandMineSupplyCrateNear();
}

void CrateLeft() {
    if (!Shown(CratePanel())) return;
    Show(CratePanel(), false);
    if (PlayerTools::Instance) PlayerTools::Instance->ActiveLandMineSupply = nullptr;
}

ObjectRef HorsePanel() { return GameMainUI::Instance ? GameMainUI::Instance->HorseUI : ObjectRef(); }

// A horse with a rider on it is no horse to mount.
void HorseEntered(Object& horse) {
    const HorseControl* control = horse.GetComponent<HorseControl>();
    if (!control || control->Mounted) return;
    if (HorseManager* horses = HorseManager::Instance; horses && !horses->Activehorse) horses->Activehorse = &horse;
    if (!Shown(HorsePanel())) Show(HorsePanel(), true);
}

void HorseLeft(const Object& horse) {
    HorseManager* horses = HorseManager::Instance;
    if (!horses || horses->Activehorse.Get() != &horse) return;
    horses->Activehorse = nullptr;
    if (Shown(HorsePanel())) Show(HorsePanel(), false);
}

} // namespace

void PlayerDetect::OnTriggerEnter(Collider& other) {
    Object& o = other.GetObject();
    const std::string& tag = o.Tag;
    if (IsGunTag(tag)) GunEntered(o);
    else if (tag == "TrainEngine") TrainEntered(o);
    else if (tag == "Sector") SectorEntered(o);
    else if (tag == "LandMineSupply") CrateEntered(o);
    else if (tag == "Horse") HorseEntered(o);
}

void PlayerDetect::OnTriggerExit(Collider& other) {
    Object& o = other.GetObject();
    const std::string& tag = o.Tag;
    if (IsGunTag(tag)) GunLeft(o);
    else if (tag == "TrainEngine") TrainLeft();
    else if (tag == "Sector") SectorLeft(o);
    else if (tag == "LandMineSupply") CrateLeft();
    else if (tag == "Horse") HorseLeft(o);
}

void PlayerDetect::Describe(TypeInfo<PlayerDetect>&) {}

REGISTER_COMPONENT(PlayerDetect);
