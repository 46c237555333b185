// The player aboard, on the ship's side: the near and helm checks, boarding, the helm, the anchor,
// leaving, and the sailing skills earned at the helm.
#include "naval/IroncladControl.h"

#include <cmath>

#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladCrew.h"
#include "naval/IroncladManager.h"
#include "naval/IroncladMotor.h"
#include "naval/ShipUI.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/TextMesh.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "squad/SoldierManager.h"

namespace {

// Kept squared so that the range test needs no square root: 26 * 26 = 676.
constexpr float NearRangeSqr = 676.f;          // 26 m

bool PlayerSoviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

ObjectRef CameraObject(const Ref<Camera>& cam) { return cam ? ObjectRef(&cam->GetObject()) : ObjectRef(); }

void PlacePlayer(const ObjectRef& spot) {
    if (!spot || !PlayerMotor::Player) return;
    PlayerMotor::Player->GetTransform().SetPosition(spot->GetTransform().Position());
}

// At the helm the body is kinematic and its capsule off, so he rides along as a child of the hull
// without being pushed by it. Passing false gives both back.
void PlayerBody(bool kinematic) {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    if (player->PlayerRigidbody) player->PlayerRigidbody->IsKinematic = kinematic;
    if (CapsuleCollider* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(!kinematic);
}

// Switches the camera component and leaves its object alone, whereas the ship's own cameras are
// shown and hidden as objects.
void MainCamera(bool on) {
    CameraManager* cameras = CameraManager::Instance;
    if (!cameras || !cameras->CameraMain) return;
    cameras->CameraMain->SetEnabled(on);
}

} // namespace

void IroncladControl::CheckPlayerNear() {
    const int side = PlayerSoviet() ? 2 : 1;
    // Faction 0 belongs to nobody and may be boarded by either side; an enemy ship gets no further
    // than this.
    if (Faction != 0 && Faction != side) return;
    ShipUI* ui = ShipUI::Instance;
    IroncladManager* ships = IroncladManager::Instance;
    const Vector3 offset = GetTransform().Position() - PlayerMotor::PlayerPos;
    if (glm::dot(offset, offset) < NearRangeSqr) {
        // If the panel is already up, some ship has made its offer, so this one holds back and two
        // ships lying close together do not take the claim from each other in turn.
        if (ShipType == 0 || (ui && Shown(ui->NearShipUI))) return;
        PlayerNear = true;
        if (ships) {
            ships->ActiveIronclad = &GetObject();
            ships->ActiveIroncladControl = this;
        }
        // After he leaves the helm the panel is down: the claim is renewed here, but a man already
        // aboard is not asked to board again.
        if (PlayerOnShip || !ui) return;
        Show(ui->NearShipUI, true);
        Show(ui->ShipNearInfoUI, true);
        ui->ShipNearInfoUIUpdate();
        return;
    }
    // Only the ship that holds the claim closes the panels and lets him off. PlayerExitShip then
    // clears ActiveIronclad, so this runs once for each leaving.
    if (PlayerNear && ships && ships->ActiveIronclad.Get() == &GetObject()) {
        if (ui) {
            Show(ui->NearShipUI, false);
            Show(ui->ShipNearInfoUI, false);
            Show(ui->DisembarkSoldiersButton, false);
        }
        PlayerExitShip();
        if (ui) Show(ui->ExitToDeckButton, false);
    }
    PlayerNear = false;
}

// Measures from the helm position, or from the ship's own origin if none is wired.
// PlayerNearBridge is set even where HasHelm is false; just the prompt is held back.
void IroncladControl::CheckPlayerNearBridge() {
    ShipUI* ui = ShipUI::Instance;
    const Vector3 offset = (OperateShipPosition ? OperateShipPosition->GetTransform().Position() : GetTransform().Position()) -
                           PlayerMotor::PlayerPos;
    PlayerNearBridge = glm::dot(offset, offset) < OperateShipRange * OperateShipRange;
    if (ui) Show(ui->NearBridgeUI, PlayerNearBridge && HasHelm());
}

// Puts the ship into its lying-still state with a live crew and sets the player on deck.
// PlayerOperateShip turns most of this round when he takes the helm.
void IroncladControl::PlayerBoardShip() {
    if (RefIroncladAI) Show(RefIroncladAI->ShipDetect, false);
    // The crew is set up at the first boarding and the flag keeps later ones from doing it again;
    // small craft and flatboats are left out.
    if (!TorpedoBoat && !GunBoatSmall && !Flatboat && !CrewIsSpawned) {
        if (RefIroncladCrew) RefIroncladCrew->CrewSetup();
        CrewIsSpawned = true;
    }
    // Must come before the player is placed: it switches on the deck colliders he is going to
    // stand on.
    BoatKinematic();
    CrewNonKinematic();
    if (DisplayText) DisplayText->GetObject().SetActive(false);
    PlacePlayer(BoardShipPosition);
    PlayerOnShip = true;
    // The manager's flag is the one other ships read in MainTimer to stop looking for him.
    if (IroncladManager::Instance) IroncladManager::Instance->PlayerOnShip = true;
    // A flatboat takes the side of whoever boards it, and the new tag makes collisions treat it as
    // a ship.
    if (Flatboat) {
        Faction = PlayerSoviet() ? 2 : 1;
        GetObject().Tag = "Ironclad";
    }
}

// Frees the hull to move and ties the player, cameras and panels to it. AnkerDown undoes the
// player's part, so a change here usually needs its counterpart there.
void IroncladControl::PlayerOperateShip() {
    if (RefIroncladAI) Show(RefIroncladAI->ShipDetect, true);
    BoatNonKinematic();
    CrewKinematic();                               // frozen in sight, or hidden, by kind
    if (GameMainUI::Instance) Show(GameMainUI::Instance->SoldierUI, false);
    PlayerMotor* player = PlayerMotor::Instance;
    if (player) player->Sailing = true;
    if (PlayerMotor::Player) {
        PlacePlayer(OperateShipPosition);
        Transform& body = PlayerMotor::Player->GetTransform();
        body.SetParent(&GetObject());
        // Set after the parenting because it is relative to the hull: no turn of his own, so he
        // faces as the ship does.
        body.SetLocalRotation({1.f, 0.f, 0.f, 0.f});
    }
    // The order marker camera takes over the rear camera's view while he sails; AnkerDown sets it
    // back to no offset and no turn.
    if (player && player->OrderMarkerCamera && RearCamera) {
        Transform& marker = player->OrderMarkerCamera->GetTransform();
        marker.SetPosition(RearCamera->GetTransform().Position());
        marker.SetLocalRotation(RearCamera->GetTransform().LocalRotation());
    }
    PlayerBody(true);
    PlayerSailing = true;
    if (FromIroncladMotor) FromIroncladMotor->PlayerSailingShip = true;
    MainCamera(false);
    Show(CameraObject(RearCamera), true);
    if (CameraManager::Instance) CameraManager::Instance->CameraActive = RearCamera;
    if (ShipUI* ui = ShipUI::Instance) {
        Show(ui->SailingShipUI, true);
        Show(ui->NearShipUI, false);
    }
    SetCannonsOperatedByPlayer();
}

void IroncladControl::SetCannonsOperatedByPlayer() {
    // Pointers are listed so that the vectors are not copied, and the two gun kinds need a loop
    // each because their references differ in type.
    for (const auto* guns : {&CannonsFront, &CannonsLeft, &CannonsRight})
        for (const Ref<CannonControl>& gun : *guns)
            if (gun) gun->PlayerOperating = true;
    for (const auto* guns : {&Gun42PoundersFront, &Gun42PoundersLeft, &Gun42PoundersRight})
        for (const Ref<Gun42PounderControl>& gun : *guns)
            if (gun) gun->PlayerOperating = true;
}

// Leaves the helm but not the ship: PlayerOnShip stays set, so MainTimer goes back to checking
// whether he walks off or returns to the bridge.
void IroncladControl::AnkerDown() {
    BoatKinematic();
    PlayerSailing = false;
    PlayerMotor* player = PlayerMotor::Instance;
    if (player) player->Sailing = false;
    if (FromIroncladMotor) FromIroncladMotor->PlayerSailingShip = false;
    if (PlayerMotor::Player) {
        // Released from the hull first, then set at the helm, and only afterwards given back his
        // collider and physics.
        PlayerMotor::Player->GetTransform().SetParent(nullptr);
        PlacePlayer(OperateShipPosition);
    }
    PlayerBody(false);
    MainCamera(true);
    Show(CameraObject(RearCamera), false);
    if (CameraManager* cameras = CameraManager::Instance) cameras->CameraActive = cameras->CameraMain;
    if (player && player->OrderMarkerCamera) {
        Transform& marker = player->OrderMarkerCamera->GetTransform();
        marker.SetLocalPosition(Vector3(0.f));
        marker.SetLocalRotation({1.f, 0.f, 0.f, 0.f});
    }
    if (ShipUI* ui = ShipUI::Instance) {
        Show(ui->SailingShipUI, false);
        Show(ui->ShipInfoUI, false);
        Show(ui->FlagshipCommandUI, false);
    }
    // He may drop anchor while looking through a gun camera, so these go off along with the rear
    // one.
    for (const Ref<Camera>& cam : {CannonLeftCamera, CannonRightCamera, CannonFrontCamera}) Show(CameraObject(cam), false);
}

// Ends his stay without moving him: he is already out of range, or the wreck is about to go. The
// crew is frozen or hidden again until the next boarding.
void IroncladControl::PlayerExitShip() {
    PlayerOnShip = false;
    CrewKinematic();
    // Only off this ship: a player who walked past it never stood on it.
    if (PlayerMotor::Player && PlayerMotor::Player->GetTransform().IsChildOf(GetObject()))
        PlayerMotor::Player->GetTransform().SetParent(nullptr);
    IroncladManager* ships = IroncladManager::Instance;
    if (ships) ships->PlayerOnShip = false;
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersExitShip();
    if (ships) ships->ActiveIronclad = nullptr;
}

void IroncladControl::ShowExitToDeckButton() {
    ShipUI* ui = ShipUI::Instance;
    if (!ui) return;
    // Type 1 of side 2 and type 3 of side 1 have the button. Other ships leave it as it is; it is
    // not hidden here.
    if ((Faction == 2 && ShipType == 1) || (Faction == 1 && ShipType == 3)) Show(ui->ExitToDeckButton, true);
}

// Called once a second while he sails, so the odds are per second: about 2 in 100 for the first
// skill, on average one gain in 50 s.
void IroncladControl::SailingSkillDraw() {
    if (std::abs(PlayerMotor::v) <= 0.1f) return;
    SkillManager* skills = SkillManager::Instance;
    if (!skills) return;
    if (Random::Value() > 0.98f) {
        // The gain goes to the Flying field although the text shown reads "Sailing+".
        skills->Flying += skills->SkillGain;
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Sailing+");
        return;
    }
    if (Flatboat || ShipType == 5) return;
    // Drawn only when the first draw failed, so one call gives at most one skill. Flatboats and
    // type 5 do not earn this one.
    if (Random::Value() > 0.99f) {
        skills->Mechanic += skills->SkillGain;
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("SteamEngine+");
    }
}
