/*
 * Connects the ship panels and buttons to the ship the player is using. Most button methods ask
 * ActiveShip for the IroncladManager's active ship, do nothing without one, pass the order on and
 * then show or hide panels to match. BoardShip records the active ship as the player's own,
 * OperateShip opens the sailing panel, and while that panel is shown OnPhysicsStep refreshes the
 * readings and the steam gauge. TowBarge and DetachBarge form a pair that must keep the links on
 * ship and barge in step.
 */
#include "naval/ShipUI.h"

#include <string>

#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladCrew.h"
#include "naval/IroncladManager.h"
#include "naval/IroncladMotor.h"
#include "naval/DockUI.h"
#include "frame/CameraManager.h"
#include "frame/GameManager.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "platform/Slider.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"

ShipUI* ShipUI::Instance = nullptr;

namespace {

// Null for an empty reference or an object without IroncladControl, so one test covers both.
IroncladControl* ShipOf(const ObjectRef& ship) { return ship ? ship->GetComponent<IroncladControl>() : nullptr; }

// Read afresh on each call, as the active ship can change between clicks. A result other than null
// also proves that IroncladManager::Instance is set, which BoardShip and TorpedoMine rely on.
IroncladControl* ActiveShip() {
    return IroncladManager::Instance ? ShipOf(IroncladManager::Instance->ActiveIronclad) : nullptr;
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

ObjectRef CameraObject(const Ref<Camera>& cam) { return cam ? ObjectRef(&cam->GetObject()) : ObjectRef(); }

bool CameraShowing(const Ref<Camera>& cam) { return cam && cam->GetObject().ActiveSelf(); }

// One battery camera on (or the rear view, when it was showing or the ship has none), the others
// off; the side follows it, the player aims through it and the order-marker camera goes with it.
void SwitchBattery(IroncladControl& ship, Ref<Camera> IroncladControl::*camera, int side) {
    const Ref<Camera>& own = ship.*camera;
    // Decide this before the Show calls below change what is showing. Pressing left once shows the
    // left camera and sets side 1; pressing it again finds that camera showing, returns to the
    // rear view and sets side 0.
    const bool toRear = !own || CameraShowing(own);
    for (Ref<Camera> IroncladControl::*cam : {&IroncladControl::CannonFrontCamera, &IroncladControl::CannonLeftCamera,
                                              &IroncladControl::CannonRightCamera})
        if (toRear ? cam == camera || camera == &IroncladControl::CannonFrontCamera : cam != camera) Show(CameraObject(ship.*cam), false);
    Show(CameraObject(ship.RearCamera), toRear);
    if (!toRear) Show(CameraObject(own), true);
    // Front and rear both give side 0; left is 1 and right is 2.
    ship.ActiveCannonSide = toRear ? 0 : side;
    const Ref<Camera>& active = toRear ? ship.RearCamera : own;
    if (CameraManager::Instance) CameraManager::Instance->CameraActive = active;
    PlayerMotor* player = PlayerMotor::Instance;
    if (active && player && player->OrderMarkerCamera) {
        Transform& marker = player->OrderMarkerCamera->GetTransform();
        marker.SetPosition(active->GetTransform().Position());
        marker.SetLocalRotation(active->GetTransform().LocalRotation());
    }
    if (IroncladControl* flagship = IroncladManager::Instance ? ShipOf(IroncladManager::Instance->PlayersIronclad) : nullptr)
        flagship->CannonsReloadUpdate();
}

// The clip is named by a pointer to member, so it is read from SoundClips after that instance has
// been tested; a missing instance means silence.
void Play(ClipRef SoundClips::*clip, float volume, float pitch) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->*clip, volume, pitch);
}

} // namespace

void ShipUI::OnCreate() { Instance = this; }

void ShipUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShipUI::OnPhysicsStep() {
    // Readings are refreshed just while the sailing panel is up; OperateShip opens it.
    if (!Shown(SailingShipUI)) return;
    ShipInfoUIUpdate();
    SteamGaugeArrowUpdate();
}

void ShipUI::BoardShip() {
    IroncladControl* ship = ActiveShip();
    if (!ship) return;
    ship->PlayerBoardShip();
    // From here on ExitToDeckButtonClick, the reload refresh in SwitchBattery and the
    // NavyManager's dock test work on this ship.
    IroncladManager::Instance->PlayersIronclad = IroncladManager::Instance->ActiveIronclad;
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersBoardShip();
    Show(NearShipUI, false);
    Show(ShipNearInfoUI, false);
    ship->ShowExitToDeckButton();
}

void ShipUI::OperateShip() {
    IroncladControl* ship = ActiveShip();
    if (!ship) return;
    Log::Write("Operate SHIIIIP!!!!!");
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersShipPassive();
    ship->PlayerOperateShip();
    Show(NearBridgeUI, false);
    Show(SailingShipUI, true);
    Show(ShipInfoUI, true);
    Show(ExitToDeckButton, false);
    Play(&SoundClips::ShipsBellDouble, Random::Range(0.8f, 0.9f), Random::Range(0.6f, 0.7f));
}

void ShipUI::AnkerDown() {
    IroncladControl* ship = ActiveShip();
    if (!ship) return;
    ship->AnkerDown();
    ship->CrewNonKinematic();
    if (DockUI::Instance) Show(DockUI::Instance->DockMainUI, false);
    Show(DisembarkSoldiersButton, true);
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersShipReactivate();
    Play(&SoundClips::AnkerDown, Random::Range(0.4f, 5.f), Random::Range(0.9f, 1.f));
    ship->ShowExitToDeckButton();
}

void ShipUI::ExitToDeckButtonClick() {
    // Uses the ship recorded by BoardShip, not the active one; without a boarding position the
    // player stays where he is.
    const IroncladControl* ship = IroncladManager::Instance ? ShipOf(IroncladManager::Instance->PlayersIronclad) : nullptr;
    if (!ship || !ship->BoardShipPosition || !PlayerMotor::Player) return;
    PlayerMotor::Player->GetTransform().SetPosition(ship->BoardShipPosition->GetTransform().Position());
}

void ShipUI::DisembarkSoldiers() {
    IroncladControl* ship = ActiveShip();
    if (ship && ship->RefIroncladCrew) ship->RefIroncladCrew->DisembarkSoldiers();
}

// The barge offered last goes in tow behind the ship at whose helm he stands; with no such ship or
// no barge the button does nothing.
void ShipUI::TowBarge() {
    IroncladControl* ship = ActiveShip();
    IroncladManager* fleet = IroncladManager::Instance;
    IroncladControl* barge = fleet ? ShipOf(fleet->ActiveBarge) : nullptr;
    // The last test keeps a ship from being put in tow behind itself when the active ship is also
    // the offered barge.
    if (!ship || !ship->PlayerSailing || !barge || barge == ship) return;
    // The link is kept on both sides: the ship knows its barge, and the barge knows that it is
    // towed and by whom. DetachBarge clears all three fields, so a field added here needs its
    // counterpart there.
    ship->BargeTowed = fleet->ActiveBarge;
    barge->Towed = true;
    barge->IroncladTowing = fleet->ActiveIronclad;
    barge->CrewKinematic();
    Show(TowBargeButton, false);
    Show(MortarBargeUI, true);
    // The mine button is hidden while a barge is in tow; DetachBarge brings it back.
    Show(MineButton, false);
    Play(&SoundClips::TowBarge, Random::Range(0.9f, 1.f), Random::Range(0.9f, 1.f));
}

void ShipUI::DetachBarge() {
    IroncladControl* ship = ActiveShip();
    if (!ship) return;
    // The barge may be gone by now. Its own fields are then skipped, but the ship's link and the
    // buttons below are still reset.
    if (IroncladControl* towed = ShipOf(ship->BargeTowed)) {
        towed->Towed = false;
        towed->IroncladTowing = {};
        // The barge's motor keeps a towing reference of its own; clearing the control's fields
        // alone would leave it set.
        if (IroncladMotor* motor = towed->GetComponent<IroncladMotor>()) motor->TowingIroncladMotor = {};
    }
    ship->BargeTowed = {};
    Show(MortarBargeUI, false);
    Show(MineButton, true);
    Play(&SoundClips::TowBarge, Random::Range(0.9f, 1.f), Random::Range(0.9f, 1.f));
}

void ShipUI::ShipsFollow() {
    // Fleet orders go straight to the manager and need no active ship.
    if (IroncladManager::Instance) IroncladManager::Instance->ShipsFollow();
}

void ShipUI::ShipsStay() {
    if (IroncladManager::Instance) IroncladManager::Instance->ShipsStay();
}

void ShipUI::ShipsCharge() {
    if (IroncladManager::Instance) IroncladManager::Instance->ShipsCharge();
}

void ShipUI::ShipInfoUIUpdate() {
    const IroncladControl* ship = ActiveShip();
    if (!ship) return;
    SetText(ShipName, ship->ShipName);
    SetText(ShipTypeName, ship->ShipTypeName);
    SetText(ShipHP, NumberFormat::FormatRoundToEven(ship->HP, "0") + " HP");
    SetText(ShipCrew, std::to_string(ship->Crew.size()) + " Crew");
    SetText(MinesLeft, std::to_string(ship->Mines));
}

// OnPhysicsStep does not call this, so the caller must run it when the active ship changes.
void ShipUI::ShipNearInfoUIUpdate() {
    const IroncladControl* ship = ActiveShip();
    if (!ship) return;
    SetText(ShipNearInfoName, ship->ShipName);
    SetText(ShipNearInfoTypeName, ship->ShipTypeName);
}

void ShipUI::SteamGaugeArrowUpdate() {
    const IroncladControl* ship = ActiveShip();
    if (!ship || !SteamGaugeArrow) return;
    // The scale is linear: pressure 0 gives 135 degrees, 50 gives 0 and 100 gives -135, so each
    // unit turns the arrow by 2.7 degrees.
    SteamGaugeArrow->GetTransform().SetLocalEulerAngles({0.f, 0.f, 135.f - 2.7f * ship->SteamPressure});
}

void ShipUI::CannonsFire() {
    IroncladControl* ship = ActiveShip();
    if (!ship) return;
    ship->CannonsFire();
    // The button stays hidden until ReActivateCannonsFireButton is called, so whoever readies the
    // cannons again has to call it.
    Show(CannonFireButton, false);
}

void ShipUI::ReActivateCannonsFireButton() { Show(CannonFireButton, true); }

void ShipUI::CannonsFront() {
    if (IroncladControl* ship = ActiveShip()) SwitchBattery(*ship, &IroncladControl::CannonFrontCamera, 0);
}

void ShipUI::CannonsLeft() {
    if (IroncladControl* ship = ActiveShip()) SwitchBattery(*ship, &IroncladControl::CannonLeftCamera, 1);
}

void ShipUI::CannonsRight() {
    if (IroncladControl* ship = ActiveShip()) SwitchBattery(*ship, &IroncladControl::CannonRightCamera, 2);
}

void ShipUI::CannonElevationSliderValueChange() {
    IroncladControl* ship = ActiveShip();
    if (!ship || !CannonElevationSlider) return;
    // The normalized value is passed on, not the slider's raw one, so the slider's own range does
    // not matter to the cannons.
    CannonElevation = CannonElevationSlider->NormalizedValue();
    ship->CannonsSetElevation(CannonElevation);
}

void ShipUI::TorpedoMine() {
    IroncladControl* ship = ActiveShip();
    // With no mine left nothing is dropped, and the count cannot fall below 0 here.
    if (!ship || ship->Mines < 1) return;
    ship->Mines -= 1;
    SetText(MinesLeft, std::to_string(ship->Mines));
    // True picks the Union's mine; false, also when there is no GameManager, picks the other
    // side's.
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    if (soviet) IroncladManager::Instance->TorpedoMineUnion();
    else IroncladManager::Instance->TorpedoMineCSA();
    Play(&SoundClips::TorpedoMineDrop, Random::Range(0.9f, 1.f), Random::Range(0.9f, 1.f));
}

void ShipUI::Describe(TypeInfo<ShipUI>& t) {
    using C = ShipUI;
    t.Field("NearShipUI", &C::NearShipUI)
        .Field("NearBridgeUI", &C::NearBridgeUI)
        .Field("SailingShipUI", &C::SailingShipUI)
        .Field("ShipInfoUI", &C::ShipInfoUI)
        .Field("ShipNearInfoUI", &C::ShipNearInfoUI)
        .Field("MortarBargeUI", &C::MortarBargeUI)
        .Field("FlagshipCommandUI", &C::FlagshipCommandUI)
        .Field("ExitToDeckButton", &C::ExitToDeckButton)
        .Field("CannonElevation", &C::CannonElevation)
        .Field("CannonElevationSlider", &C::CannonElevationSlider)
        .Field("CannonFireButton", &C::CannonFireButton)
        .Field("ShipName", &C::ShipName)
        .Field("ShipTypeName", &C::ShipTypeName)
        .Field("ShipNearInfoName", &C::ShipNearInfoName)
        .Field("ShipNearInfoTypeName", &C::ShipNearInfoTypeName)
        .Field("ShipHP", &C::ShipHP)
        .Field("ShipCrew", &C::ShipCrew)
        .Field("MinesLeft", &C::MinesLeft)
        .Field("TowBargeButton", &C::TowBargeButton)
        .Field("TowSalvageButton", &C::TowSalvageButton)
        .Field("DetachBargeButton", &C::DetachBargeButton)
        .Field("MineButton", &C::MineButton)
        .Field("DisembarkSoldiersButton", &C::DisembarkSoldiersButton)
        .Field("SteamGaugeArrow", &C::SteamGaugeArrow);
    t.Method("BoardShip", &C::BoardShip)
        .Method("OperateShip", &C::OperateShip)
        .Method("AnkerDown", &C::AnkerDown)
        .Method("ExitToDeckButtonClick", &C::ExitToDeckButtonClick)
        .Method("DisembarkSoldiers", &C::DisembarkSoldiers)
        .Method("TowBarge", &C::TowBarge)
        .Method("DetachBarge", &C::DetachBarge)
        .Method("ShipsFollow", &C::ShipsFollow)
        .Method("ShipsStay", &C::ShipsStay)
        .Method("ShipsCharge", &C::ShipsCharge)
        .Method("ShipInfoUIUpdate", &C::ShipInfoUIUpdate)
        .Method("ShipNearInfoUIUpdate", &C::ShipNearInfoUIUpdate)
        .Method("SteamGaugeArrowUpdate", &C::SteamGaugeArrowUpdate)
        .Method("CannonsFire", &C::CannonsFire)
        .Method("ReActivateCannonsFireButton", &C::ReActivateCannonsFireButton)
        .Method("CannonsFront", &C::CannonsFront)
        .Method("CannonsLeft", &C::CannonsLeft)
        .Method("CannonsRight", &C::CannonsRight)
        .Method("CannonElevationSliderValueChange", &C::CannonElevationSliderValueChange)
        .Method("TorpedoMine", &C::TorpedoMine);
}

REGISTER_COMPONENT(ShipUI);
