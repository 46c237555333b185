/*
 * Takes the player through the stages of having an anti-tank rifle: near it, carrying it, manning
 * it, and dropping it. Only one form exists at a time: taking up destroys the rifle in the world
 * and shows the model in his hands, while placing or dropping makes a new rifle from a template.
 * L39LahtiManager links the steps, its active rifle being the one to take, fire or pick up and its
 * type choosing the template. Each step also sets the motor's flags and the HUD panels, and
 * manning swaps cameras and fixes the player to the rifle.
 */
#include "player/L39LahtiUI.h"

#include "camp/BuildManager.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/L39LahtiControl.h"
#include "player/L39LahtiManager.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"

L39LahtiUI* L39LahtiUI::Instance = nullptr;

namespace {

constexpr float RifleView = 37.f;              // degrees: the cloud camera's while manned and after
constexpr float ReloadTime = 1.5f;             // seconds between shells
const Vector3 Behind{0.f, 0.f, -1.f};          // where he kneels, in the rifle's space

// Types other than 1 are carried and set up as type 2.
int CarriedType(int type) { return type == 1 ? 1 : 2; }

const ObjectRef* CarriedModel(int type) {
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return nullptr;
    return CarriedType(type) == 1 ? &tools->PzB39AT : &tools->PTRD41AT;
}

void ShowCarried(int type, bool shown) {
    if (const ObjectRef* model = CarriedModel(type)) Show(*model, shown);
}

// Unlike CarriedModel, this does not turn other types into 2: the manager's starting 0, before a
// rifle was ever taken, gives null.
const TemplateRef* RifleTemplate(int type) {
    const BuildManager* build = BuildManager::Instance;
    if (!build || (type != 1 && type != 2)) return nullptr;
    return type == 1 ? &build->PzB39 : &build->PTRD41;
}

// Null without a manager, without an active rifle, or when that object has no L39LahtiControl.
L39LahtiControl* ActiveRifle() {
    const L39LahtiManager* manager = L39LahtiManager::Instance;
    Object* rifle = manager ? manager->ActiveL39Lahti.Get() : nullptr;
    return rifle ? rifle->GetComponent<L39LahtiControl>() : nullptr;
}

// Held fast at the rifle: no gravity, no collisions, carried round as it traverses.
void Kneel(Object& rifle) {
    PlayerMotor* motor = PlayerMotor::Instance;
    Object* player = PlayerMotor::Player.Get();
    if (!motor || !player) return;
    if (motor->PlayerRigidbody) motor->PlayerRigidbody->IsKinematic = true;
    if (auto* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    Transform& t = player->GetTransform();
    // Parent first: the position and rotation below are in the rifle's space.
    t.SetParent(&rifle);
    t.SetLocalPosition(Behind);
    // The identity, w first: he faces as the rifle does.
    t.SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
}

// Undoes Kneel in reverse. His heading is read while he still hangs on the rifle and put back once
// he is free, without the tilt: angles of 8, 90, 0 become 0, 90, 0. Collisions and physics return
// only when he is upright.
void StandUp() {
    PlayerMotor* motor = PlayerMotor::Instance;
    Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    Transform& t = player->GetTransform();
    const float heading = t.EulerAngles().y;
    t.SetParent(nullptr);
    t.SetEulerAngles({0.f, heading, 0.f});
    if (auto* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
    if (motor && motor->PlayerRigidbody) motor->PlayerRigidbody->IsKinematic = false;
}

Camera* CloudCamera() { return PlayerMotor::Instance ? PlayerMotor::Instance->CloudCam.Get() : nullptr; }

// A rifle of the carried type made from its template; null when the type has none.
Object* MakeRifle(const Vector3& at) {
    const L39LahtiManager* manager = L39LahtiManager::Instance;
    const TemplateRef* prefab = manager ? RifleTemplate(manager->TypeOfCarriedAT) : nullptr;
    if (!prefab || !*prefab) return nullptr;
    // Hidden only once a template is known to exist, so a failed attempt does not empty his hands.
    ShowCarried(manager->TypeOfCarriedAT, false);
    // Only the player's heading is used, so the rifle starts level wherever he was looking.
    return Instantiate(*prefab, at, Math::Euler({0.f, PlayerMotor::RotationY, 0.f}));
}

} // namespace

void L39LahtiUI::OnCreate() { Instance = this; }

void L39LahtiUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void L39LahtiUI::TakeL39Lahti() {
    PlayerMotor* motor = PlayerMotor::Instance;
    GameMainUI* hud = GameMainUI::Instance;
    L39LahtiManager* manager = L39LahtiManager::Instance;
    if (!motor || !hud || !manager) return;
    motor->L39LahtiCarried = true;
    Show(hud->L39LahtiUI, false);
    Show(hud->L39LahtiCarryUI, true);
    if (L39LahtiControl* rifle = ActiveRifle()) {
        // Type, model and name are all taken from the rifle before it is destroyed below. The type
        // must last in the manager, since PlaceL39Lahti and DropL39Lahti make the next rifle from
        // it.
        manager->TypeOfCarriedAT = CarriedType(rifle->Type);
        ShowCarried(rifle->Type, true);
        if (Name) Name->Value = rifle->RifleModelName;
        Destroy(&rifle->GetObject());
        manager->ActiveL39Lahti = ObjectRef();
    }
    hud->ResetTools();
}

void L39LahtiUI::PlaceL39Lahti() {
    PlayerMotor* motor = PlayerMotor::Instance;
    GameMainUI* hud = GameMainUI::Instance;
    L39LahtiManager* manager = L39LahtiManager::Instance;
    if (!motor || !hud || !manager) return;
    Show(hud->L39LahtiOperateUI, true);
    Show(hud->L39LahtiCarryUI, false);
    motor->L39LahtiCarried = false;
    motor->L39LahtiOperating = true;
    Object* rifle = MakeRifle(PlayerMotor::PlayerPos);
    if (!rifle) return;
    L39Lahti = rifle;
    auto* control = rifle->GetComponent<L39LahtiControl>();
    // L39LahtiMotor turns the rifle only while this is set.
    if (control) control->PlayerOperating = true;
    // FireL39Lahti and CarryL39Lahti find the manned rifle through this entry.
    manager->ActiveL39Lahti = rifle;
    Kneel(*rifle);
    if (Camera* cloud = CloudCamera()) {
        cloud->FieldOfView = RifleView;
        // Switches off the camera's whole object; CarryL39Lahti switches it on again.
        cloud->GetObject().SetActive(false);
    }
    if (control && control->AimCamera) {
        control->AimCamera->SetActive(true);
        // Noted as the active camera so that CarryL39Lahti knows which one to turn off.
        if (CameraManager::Instance) CameraManager::Instance->CameraActive = Ref<Camera>(control->AimCamera->GetComponent<Camera>());
    }
    Show(hud->CrouchButton, false);
}

void L39LahtiUI::CarryL39Lahti() {
    PlayerMotor* motor = PlayerMotor::Instance;
    GameMainUI* hud = GameMainUI::Instance;
    L39LahtiManager* manager = L39LahtiManager::Instance;
    if (!motor || !hud || !manager) return;
    Show(hud->L39LahtiOperateUI, false);
    Show(hud->L39LahtiCarryUI, true);
    // Fetched before the manager's entry is cleared, as it is needed again below for the
    // destroying.
    L39LahtiControl* rifle = ActiveRifle();
    if (rifle) ShowCarried(rifle->Type, true);
    motor->L39LahtiCarried = true;
    motor->L39LahtiOperating = false;
    if (CameraManager* cameras = CameraManager::Instance) {
        // The main camera is skipped here, being the one to go back to.
        if (Camera* active = cameras->CameraActive.Get(); active && active != cameras->CameraMain.Get()) active->SetEnabled(false);
        if (cameras->CameraMain) cameras->CameraMain->SetEnabled(true);
        cameras->CameraActive = cameras->CameraMain;
    }
    // Must come before the rifle is destroyed: until then the player is its child.
    StandUp();
    if (rifle) Destroy(&rifle->GetObject());
    manager->ActiveL39Lahti = ObjectRef();
    Show(hud->CrouchButton, true);
    if (Camera* cloud = CloudCamera()) cloud->GetObject().SetActive(true);
}

void L39LahtiUI::DropL39Lahti() {
    PlayerMotor* motor = PlayerMotor::Instance;
    GameMainUI* hud = GameMainUI::Instance;
    L39LahtiManager* manager = L39LahtiManager::Instance;
    if (!motor || !hud || !manager) return;
    Show(hud->L39LahtiOperateUI, false);
    Show(hud->L39LahtiCarryUI, false);
    const Object* player = PlayerMotor::Player.Get();
    // One unit ahead of him, so he does not stand in it; without a player object, at his last
    // known position.
    const Vector3 ahead = player ? player->GetTransform().Position() + player->GetTransform().Forward() : PlayerMotor::PlayerPos;
    if (Object* rifle = MakeRifle(ahead)) L39Lahti = rifle;
    // The dropped rifle is not entered as active. It lies within the 2 m reach, so its own first
    // check can offer it again about a second later.
    manager->ActiveL39Lahti = ObjectRef();
    motor->L39LahtiCarried = false;
}

void L39LahtiUI::FireL39Lahti() {
    L39LahtiControl* rifle = ActiveRifle();
    if (!rifle) return;
    rifle->Fire();
    // The disabled button is what keeps the shots 1.5 s apart; neither this method nor the rifle's
    // Fire checks the time.
    if (FireButton) FireButton->Interactable = false;
    Invoke("ReadyToFire", ReloadTime);
}

void L39LahtiUI::ReadyToFire() {
    if (FireButton) FireButton->Interactable = true;
}

void L39LahtiUI::Describe(TypeInfo<L39LahtiUI>& t) {
    t.Field("L39Lahti", &L39LahtiUI::L39Lahti).Field("FireButton", &L39LahtiUI::FireButton).Field("Name", &L39LahtiUI::Name);
    // ReadyToFire is listed with the button handlers because Invoke calls it by this name.
    t.Method("TakeL39Lahti", &L39LahtiUI::TakeL39Lahti)
        .Method("PlaceL39Lahti", &L39LahtiUI::PlaceL39Lahti)
        .Method("CarryL39Lahti", &L39LahtiUI::CarryL39Lahti)
        .Method("DropL39Lahti", &L39LahtiUI::DropL39Lahti)
        .Method("FireL39Lahti", &L39LahtiUI::FireL39Lahti)
        .Method("ReadyToFire", &L39LahtiUI::ReadyToFire);
}

REGISTER_COMPONENT(L39LahtiUI);
