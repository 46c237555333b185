// The HUD's gun buttons: taking over, towing, firing, the ammunition and the sight of field and
// heavy guns, and taking over, firing and leaving mortars, rocket batteries and machine guns. The
// proximity sensor chooses the piece; the artillery manager and the pieces do the work. A button
// acts only while the active piece carries its kind's component. The officer's barrage request and
// target mark are here too.
#include "frame/GameMainUI.h"

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "platform/CapsuleCollider.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "player/SkillManager.h"
#include "squad/SoldierManager.h"

namespace {

// Null stands both for no artillery manager and for no active piece, so callers need one test
// only.
Object* ActivePiece() { return ArtilleryManager::Instance ? ArtilleryManager::Instance->ActiveCannon.Get() : nullptr; }

// The kinds used here are 0 field gun, 1 heavy gun, 2 mortar, 3 machine gun and 4 rocket battery.
// Without a manager the answer is -1, which matches none of them.
int ActiveKind() { return ArtilleryManager::Instance ? ArtilleryManager::Instance->CannonType : -1; }

// The active piece's component of a kind, when the active piece is of that kind.
template <typename T> T* Active(int kind) {
    // A result other than null proves that the artillery manager and the active piece both exist.
    // The handlers below rely on this when they use ArtilleryManager::Instance or the piece
    // without a further test.
    Object* piece = ActivePiece();
    return piece && ActiveKind() == kind ? piece->GetComponent<T>() : nullptr;
}

CannonControl* FieldGun() { return Active<CannonControl>(0); }
Gun42PounderControl* HeavyGun() { return Active<Gun42PounderControl>(1); }

// This is the gun's own CannonType, not the manager's field of the same name: 3 and 4 are
// anti-aircraft guns here, but a machine gun and a rocket battery there. A null gun, as when a
// heavy gun is active, gives false.
bool AntiAircraft(const CannonControl* gun) { return gun && (gun->CannonType == 3 || gun->CannonType == 4); }

void SetText(const Ref<Text>& text, const char* value) {
    if (text) text->Value = value;
}

ObjectRef TextObject(const Ref<Text>& text) { return text ? ObjectRef(&text->GetObject()) : ObjectRef(); }

// Resets the tool code along with hiding the model, so the two do not disagree about what he
// holds.
void HideTool(const ObjectRef& model) {
    if (PlayerTools* tools = PlayerTools::Instance) {
        tools->ActiveTool = 0;
        Show(model, false);
    }
}

// Looks up a model by pointer to member and gives an empty reference when there are no tools, so
// callers can name a model without testing for PlayerTools.
ObjectRef Tool(ObjectRef PlayerTools::*model) { return PlayerTools::Instance ? PlayerTools::Instance->*model : ObjectRef(); }

// Kinematic and parented to the seat, facing the way the seat faces. His capsule is off while he
// sits, or the kinematic body carried with the piece would shove the piece itself; the leave step
// switches it on again.
void Seat(Object& at, const Vector3& local) {
    PlayerMotor* motor = PlayerMotor::Instance;
    Object* player = PlayerMotor::Player.Get();
    // Both are needed before anything is changed, so he is never left half seated.
    if (!motor || !player) return;
    // Set for mortars, rocket batteries and machine guns as well as for cannon, since all of them
    // are manned through this function.
    motor->UsingCannon = true;
    if (motor->PlayerRigidbody) motor->PlayerRigidbody->IsKinematic = true;
    if (auto* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    Transform& t = player->GetTransform();
    // The parent comes first because the position and rotation after it are local to that parent.
    // The rotation is the identity, with w given first.
    t.SetParent(&at);
    t.SetLocalPosition(local);
    t.SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
}

// Undoes Seat. The flag and the rigid body are reset even when the player object is gone, as they
// hang on the motor alone.
void Unseat() {
    PlayerMotor* motor = PlayerMotor::Instance;
    Object* player = PlayerMotor::Player.Get();
    if (!motor) return;
    motor->UsingCannon = false;
    if (motor->PlayerRigidbody) motor->PlayerRigidbody->IsKinematic = false;
    if (!player) return;
    // He is detached before his capsule is switched on, so it does not come back while he is still
    // a child of the piece.
    player->GetTransform().SetParent(nullptr);
    if (auto* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
}

// A shot may teach the artillery or, failing that, the aim.
void FiringSkill(bool russianTexts) {
    SkillManager* skills = SkillManager::Instance;
    if (!skills) return;
    // Without a game manager the language counts as 1, which gives the English text.
    const int language = GameManager::Instance ? GameManager::Instance->Language : 1;
    auto say = [&](const char* english, const char* russian) {
        if (!QuickTextUI::Instance) return;
        // With russianTexts false the English text appears in every language. With it true,
        // language 2 gets the Russian text and any higher number gets no message, though the skill
        // still grows.
        if (!russianTexts || language <= 1) QuickTextUI::Instance->SetText(english);
        else if (language == 2) QuickTextUI::Instance->SetText(russian);
    };
    // The second draw happens only when the first fails. With a fraction of 0.1 and evenly spread
    // draws, artillery gains in 10% of calls, aim in 0.9 * 0.1 = 9%, and nothing in the remaining
    // 81%.
    if (Random::Value() < skills->SkillGainFraction) {
        skills->Artillery += skills->SkillGain;
        say("Artillery skill+", "Артиллерийское мастерство+");
    } else if (Random::Value() < skills->SkillGainFraction) {
        skills->Aim += skills->SkillGain;
        say("Aim skill+", "Целиться навык+");
    }
}

// What OperateCannon needs to know about a gun to set up its panel and to place the player. A new
// gun type gets its row in PanelOf.
struct GunPanel {
    const char* Name;                          // nullptr leaves the name as it is
    bool ShellButton;
    int FuseText;                              // 0 hidden, 1 shown, -1 unchanged
    // An offset in the piece's local space, handed on to the function Seat.
    Vector3 Seat;
};

GunPanel PanelOf(const CannonControl& gun) {
    switch (gun.CannonType) {
    // One type covers two guns, told apart by AntiTankGun, which changes only the name.
    case 1: return {gun.AntiTankGun ? "Pak40 75mm AT Gun" : "LeFH-18 105mm Howitzer", false, 0, {0.f, 0.f, -1.8f}};
    case 2: return {"M1909 122mm Howitzer", false, 0, {0.f, 0.25f, -1.5f}};
    case 3: return {"Bofors 40mm AA", false, 0, {0.f, 0.25f, -1.5f}};
    case 4: return {"M1931 76mm AA", true, 1, {0.f, 0.25f, -1.5f}};
    case 5: return {"Nebelwerfer 41", true, -1, {0.f, 0.25f, -1.5f}};
    // Type 0 and unlisted types land here. The null name also makes OperateCannon skip the shell
    // button, so both stay as the previous gun left them.
    default: return {nullptr, false, -1, {0.f, 0.25f, -1.5f}};
    }
}

GunPanel PanelOf(const Gun42PounderControl& gun) {
    // Both variants share one seat, and only the name, shell button and fuse text depend on
    // Dahlgren.
    return gun.Dahlgren ? GunPanel{"", true, 1, {-0.6f, 0.8f, -1.7f}} : GunPanel{"B4 203mm Howitzer", false, 0, {-0.6f, 0.8f, -1.7f}};
}

} // namespace

// Acts only while the musket's panel is shown. With any other tool in hand the tool code is left
// untouched.
void GameMainUI::PutRifleAway() {
    if (!Shown(MusketUI)) return;
    Show(MusketUI, false);
    HideTool(Tool(&PlayerTools::Musket));
}

// Takes over a field or heavy gun: its panel is set up, the rifle put away, the artillery manager
// told, and then he is seated on the piece. Mortars, rocket batteries and machine guns have
// handlers of their own.
void GameMainUI::OperateCannon() {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    CannonControl* field = FieldGun();
    Gun42PounderControl* heavy = HeavyGun();
    Object* piece = ActivePiece();
    // All tests come before the first change to the HUD, so a press without a suitable gun leaves
    // the panels as they were.
    if (!artillery || !piece || (!field && !heavy)) return;
    if (Shown(FortUI)) Show(FortUI, false);
    const GunPanel panel = field ? PanelOf(*field) : PanelOf(*heavy);
    if (panel.Name) SetText(CannonName, panel.Name);
    if (panel.Name) Show(ChangeCannonShellTypeButton, panel.ShellButton);
    // The value -1 skips the call altogether, which is different from 0, which hides the text.
    if (panel.FuseText >= 0) Show(TextObject(ProjectileFuseTime), panel.FuseText == 1);
    Show(LandMineSupplyCrateUI, false);
    PutRifleAway();
    Show(CannonOperateUI, true);
    Show(CannonNearUI, false);
    Show(SoldierUI, false);
    artillery->OperateCannon();
    Seat(*piece, panel.Seat);
    // Anti-aircraft guns go straight to the sight camera, without a press of the sight button. The
    // cloud camera is switched off after that.
    if (AntiAircraft(field)) {
        CannonSightUse();
        if (PlayerMotor* motor = PlayerMotor::Instance; motor && motor->CloudCam) motor->CloudCam->GetObject().SetActive(false);
    }
}

void GameMainUI::CannonSightUse() {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    if (!artillery) return;
    // The picture's visibility is the toggle's state: if it is shown, this call switches the sight
    // off, otherwise on.
    if (Shown(ArtillerySightTex)) {
        artillery->ArtillerySightUseOff();
        Show(ArtillerySightTex, false);
        return;
    }
    artillery->ArtillerySightUseOn();
    // The anti-aircraft guns use the sight camera without the picture.
    Show(ArtillerySightTex, !AntiAircraft(FieldGun()));
}

// Starts towing and swaps the move button for the place button; MoveCannonStop swaps them back.
void GameMainUI::MoveCannon() {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    if (!artillery || (!FieldGun() && !HeavyGun())) return;
    PutRifleAway();
    Show(MoveCannonButton, false);
    Show(PlaceCannonButton, true);
    Show(SoldierUI, false);
    artillery->MoveCannon();
}

// Does not ask for an active gun, so the buttons are swapped back even if the piece has gone in
// the meantime.
void GameMainUI::MoveCannonStop() {
    if (ArtilleryManager::Instance) ArtilleryManager::Instance->MoveCannonStop();
    Show(MoveCannonButton, true);
    Show(PlaceCannonButton, false);
}

void GameMainUI::FireCannonButtonDown() {
    // Having either gun also proves that the manager exists, so the next line can use it untested.
    if (!FieldGun() && !HeavyGun()) return;
    ArtilleryManager::Instance->FireCannonButtonDown();
}

void GameMainUI::FireCannonButtonUp() {
    if (!FieldGun() && !HeavyGun()) return;
    ArtilleryManager::Instance->FireCannon();
    // The button is hidden after the order to fire, and the skill draw follows on every release
    // that finds a gun, since no result of the shot is looked at.
    Show(FireCannonButton, false);
    FiringSkill(true);
}

void GameMainUI::CannonChangeProjectile() {
    if (ArtilleryManager::Instance) ArtilleryManager::Instance->ChangeProjectile();
}

// Passes the order to the soldier manager without naming a kind of piece, which is why ManRocket
// and ManGatlingGun can simply call it.
void GameMainUI::ManCannon() {
    if (SoldierManager::Instance) SoldierManager::Instance->ManCannon();
}

// The mortar and the rocket battery are taken over alike.
void GameMainUI::TakeOverPiece(const ObjectRef& operatePanel, const ObjectRef& nearPanel) {
    if (Shown(FortUI)) Show(FortUI, false);
    Show(LandMineSupplyCrateUI, false);
    // Here the sniper text goes together with the musket's panel, and the model hidden is Rifles,
    // whereas PutRifleAway hides Musket.
    if (Shown(MusketUI)) {
        Show(MusketUI, false);
        Show(SniperTextUI, false);
        HideTool(Tool(&PlayerTools::Rifles));
    }
    Show(operatePanel, true);
    Show(nearPanel, false);
    Show(SoldierUI, false);
}

// The near panel returns so that he can take the piece over again. Nothing here asks for the piece
// itself, so leaving works even when it no longer exists.
void GameMainUI::LeavePiece(const ObjectRef& operatePanel, const ObjectRef& nearPanel) {
    Show(ToolButton, true);
    Show(operatePanel, false);
    Show(nearPanel, true);
}

void GameMainUI::OperateMortar() {
    Object* piece = ActivePiece();
    // Passing this test means the piece fetched above is not null, so it can be dereferenced for
    // the seat below.
    if (!Active<MortarControl>(2)) return;
    TakeOverPiece(MortarOperateUI, MortarNearUI);
    ArtilleryManager::Instance->OperateMortar();
    Seat(*piece, {0.f, 0.f, -1.5f});
}

void GameMainUI::ExitMortar() {
    LeavePiece(MortarOperateUI, MortarNearUI);
    if (ArtilleryManager::Instance) ArtilleryManager::Instance->ExitMortar();
    // Runs whether or not a manager or a mortar is left, or he would stay kinematic and marked as
    // using a gun.
    Unseat();
}

void GameMainUI::FireMortar() {
    if (!Active<MortarControl>(2)) return;
    ArtilleryManager::Instance->FireMortar();
    Show(FireMortarButton, false);
    FiringSkill(true);
}

// Same order as OperateMortar: panels first, then the manager, then the seat, with the kind test
// guarding the dereference.
void GameMainUI::OperateRocket() {
    Object* piece = ActivePiece();
    if (!Active<RocketControl>(4)) return;
    TakeOverPiece(RocketOperateUI, RocketNearUI);
    ArtilleryManager::Instance->OperateRocket();
    Seat(*piece, {0.f, 0.f, -1.5f});
}

void GameMainUI::ExitRocket() {
    LeavePiece(RocketOperateUI, RocketNearUI);
    if (ArtilleryManager::Instance) ArtilleryManager::Instance->ExitRocket();
    Unseat();
}

void GameMainUI::FireRocket() {
    if (!Active<RocketControl>(4)) return;
    ArtilleryManager::Instance->FireRocket();
    Show(FireRocketButton, false);
    // False keeps the skill messages in English in every language, unlike the cannon and the
    // mortar.
    FiringSkill(false);
}

void GameMainUI::ManRocket() { ManCannon(); }

// Every hand weapon is put away before he takes the machine gun.
void GameMainUI::UseGatlingGun() {
    // The component is kept, not just tested, because the seat is placed on its barrel.
    GatlingGunControl* mg = Active<GatlingGunControl>(3);
    if (!mg) return;
    if (Shown(FortUI)) Show(FortUI, false);
    Show(LandMineSupplyCrateUI, false);
    // Pairs a weapon's panel with the models that may be in his hands while that panel is shown.
    struct Weapon {
        ObjectRef GameMainUI::*Panel;
        std::initializer_list<ObjectRef PlayerTools::*> Models;
    };
    for (const Weapon& w : {Weapon{&GameMainUI::MusketUI, {&PlayerTools::Musket}},
                            Weapon{&GameMainUI::SniperTextUI, {&PlayerTools::WhitworthRifle}},
                            Weapon{&GameMainUI::RepeaterTextUI, {&PlayerTools::SpencerRepeater, &PlayerTools::HenryRepeater}},
                            Weapon{&GameMainUI::OfficerUI, {&PlayerTools::Saber, &PlayerTools::RevolverLeMat, &PlayerTools::RevolverColt}}}) {
        if (!Shown(this->*w.Panel)) continue;
        Show(this->*w.Panel, false);
        // The panel does not tell which of its models is out, so all of them are hidden: the saber
        // and both revolvers for OfficerUI, for example.
        for (ObjectRef PlayerTools::*model : w.Models) HideTool(Tool(model));
    }
    Show(GatlingGunOperateUI, true);
    Show(GatlingGunNearUI, false);
    Show(SoldierUI, false);
    // The manager is told before he is seated. The seat is the barrel if there is one, otherwise
    // the gun's own object.
    ArtilleryManager::Instance->OperateGatlingGun();
    // He turns with the barrel.
    Seat(mg->BarrelObject ? *mg->BarrelObject : mg->GetObject(), {0.f, -1.5f, -1.5f});
}

void GameMainUI::ExitGatlingGun() {
    LeavePiece(GatlingGunOperateUI, GatlingGunNearUI);
    if (ArtilleryManager::Instance) ArtilleryManager::Instance->ExitGatlingGun();
    Unseat();
}

void GameMainUI::GatlingFireButtonDown() {
    if (GatlingGunControl* mg = Active<GatlingGunControl>(3)) mg->OpenFire();
}

void GameMainUI::GatlingFireButtonUp() {
    if (GatlingGunControl* mg = Active<GatlingGunControl>(3)) mg->HoldFire();
}

// Only raises a flag on the gun, where a cannon is towed through the artillery manager.
// PlaceGatlingGun clears it.
void GameMainUI::MoveGatlingGun() {
    if (GatlingGunControl* mg = Active<GatlingGunControl>(3)) mg->PlayerMoving = true;
}

// Without this the moved gun would follow him for good.
void GameMainUI::PlaceGatlingGun() {
    if (GatlingGunControl* mg = Active<GatlingGunControl>(3)) mg->PlayerMoving = false;
}

void GameMainUI::ManGatlingGun() { ManCannon(); }

// A knock-out leaves the piece he mans by its own kind's leave step.
void GameMainUI::ExitActivePiece() {
    // Goes by the manager's kind alone and not by the component, so it still picks the right step
    // when the piece has lost it. Kinds 0 and 1, and -1 for no manager, take the cannon's step.
    switch (ActiveKind()) {
    case 2: ExitMortar(); break;
    case 3: ExitGatlingGun(); break;
    case 4: ExitRocket(); break;
    default: ExitCannon(); break;
    }
}

void GameMainUI::RequestMorterBarrage() {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    if (!artillery) return;
    artillery->RequestBarrage();
    Show(OfficerBarrageButton, false);
    // The three minutes start with the request, whatever comes of it. Without an artillery manager
    // the method has already returned and the button stays.
    Invoke("MorterBarrageButtonReady", 180.f);
}

void GameMainUI::MorterBarrageButtonReady() {
    if (!OfficerBarrageButton) return;
    Show(OfficerBarrageButton, true);
}

// A look that meets nothing within 500 m moves no mark but still restarts its lapse.
void GameMainUI::MarkTarget() {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    // Without an artillery manager not even the look is made, as the lapse could not be started
    // for it.
    if (!artillery) return;
    if (PlayerMotor* motor = PlayerMotor::Instance) motor->RaycastMarkTarget();
    artillery->DelayMarkPosNull();
}

void GameMainUI::DescribeGuns(TypeInfo<GameMainUI>& t) {
    using G = GameMainUI;
    // MorterBarrageButtonReady must keep the spelling used in the Invoke call of
    // RequestMorterBarrage. Helpers such as PutRifleAway, TakeOverPiece, LeavePiece and
    // ExitActivePiece are not listed here.
    t.Method("OperateCannon", &G::OperateCannon)
        .Method("CannonSightUse", &G::CannonSightUse)
        .Method("MoveCannon", &G::MoveCannon)
        .Method("MoveCannonStop", &G::MoveCannonStop)
        .Method("FireCannonButtonDown", &G::FireCannonButtonDown)
        .Method("FireCannonButtonUp", &G::FireCannonButtonUp)
        .Method("CannonChangeProjectile", &G::CannonChangeProjectile)
        .Method("ManCannon", &G::ManCannon)
        .Method("OperateMortar", &G::OperateMortar)
        .Method("ExitMortar", &G::ExitMortar)
        .Method("FireMortar", &G::FireMortar)
        .Method("OperateRocket", &G::OperateRocket)
        .Method("ExitRocket", &G::ExitRocket)
        .Method("FireRocket", &G::FireRocket)
        .Method("ManRocket", &G::ManRocket)
        .Method("UseGatlingGun", &G::UseGatlingGun)
        .Method("ExitGatlingGun", &G::ExitGatlingGun)
        .Method("GatlingFireButtonDown", &G::GatlingFireButtonDown)
        .Method("GatlingFireButtonUp", &G::GatlingFireButtonUp)
        .Method("MoveGatlingGun", &G::MoveGatlingGun)
        .Method("PlaceGatlingGun", &G::PlaceGatlingGun)
        .Method("ManGatlingGun", &G::ManGatlingGun)
        .Method("RequestMorterBarrage", &G::RequestMorterBarrage)
        .Method("MorterBarrageButtonReady", &G::MorterBarrageButtonReady)
        .Method("MarkTarget", &G::MarkTarget);
}
