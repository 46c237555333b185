// The HUD's launcher and mine buttons: the single-shot anti-tank rocket (put away 0.8 s after the
// launch, its button back after the side's cooldown), the reloadable launcher (one rocket a press
// while it has any), the missile (only on a lock) and the land mines. Every launch leaves 1 m ahead
// of the single-shot launcher's model, with its rotation; the rockets' flight is their own.
#include "frame/GameMainUI.h"

#include "air/AirplaneControl.h"
#include "air/GuidedMissileControl.h"
#include "air/SA7Control.h"
#include "camp/BuildManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerTools.h"

namespace {

bool Soviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

const BuildManager* Templates() { return BuildManager::Instance; }

// One push along the new object's forward direction.
Object* Launch(const TemplateRef& source, float force) {
    const PlayerTools* tools = PlayerTools::Instance;
    const Object* launcher = tools ? tools->Panzerfaust.Get() : nullptr;
    if (!source || !launcher) return nullptr;
    const Transform& at = launcher->GetTransform();
    Object* made = Instantiate(source, at.Position() + at.Forward(), at.Rotation());
    if (!made) return nullptr;
    if (Rigidbody* body = made->GetComponent<Rigidbody>()) body->AddForce(made->GetTransform().Forward() * force);
    return made;
}

} // namespace

void GameMainUI::PanzerfaustFireButtonClick() {
    const BuildManager* templates = Templates();
    PlayerTools* tools = PlayerTools::Instance;
    if (!templates || !tools) return;
    Panzerfaust = Launch(templates->PanzerfaustRocket60, 10000.f);
    Show(tools->PanzerfaustRocket, false);
    Show(PanzerfaustUI, false);
    Invoke("PanzerfaustUnequipForced", 0.8f);
    Invoke("PanzerfaustCooldownOver", Soviet() ? 15.f : 10.f);
    Show(PanzerfaustButton, false);
}

void GameMainUI::PanzerfaustUnequipForced() {
    ResetTools();
    if (PlayerTools::Instance) Show(PlayerTools::Instance->PanzerfaustRocket, true);
}

void GameMainUI::PanzerfaustCooldownOver() { Show(PanzerfaustButton, true); }

// The last rocket takes the launcher away and gives back the single-shot rocket's button; the
// tool code stays.
void GameMainUI::PanzerschreckFireButtonClick() {
    const BuildManager* templates = Templates();
    PlayerTools* tools = PlayerTools::Instance;
    if (!templates || !tools || tools->PanzerschreckAmmo < 1) return;
    Panzerfaust = Launch(templates->PanzerschreckRocket, 12000.f);
    tools->PanzerschreckAmmo -= 1;
    if (tools->PanzerschreckAmmo > 0) return;
    Show(PanzerfaustButton, true);
    for (const ObjectRef* gone : {&PanzerschreckRPzB54Button, &tools->PanzerschreckRPzB54, &PanzerschreckRPzB54UI}) Show(*gone, false);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Out of rockets");
}

// A lock on an aircraft gone since the seeker's last pass fires nothing.
void GameMainUI::SA7FireButtonClick() {
    const BuildManager* templates = Templates();
    const PlayerTools* tools = PlayerTools::Instance;
    const SA7Control* seeker = tools && tools->SA7 ? tools->SA7->GetComponent<SA7Control>() : nullptr;
    if (!templates || !seeker || !seeker->TargetLocked) return;
    AirplaneControl* target = seeker->TargetLocked->GetComponentInParent<AirplaneControl>();
    if (!target || target->Destroyed) return;
    SA7Missile = Launch(templates->SA7Missile, 10000.f);
    if (GuidedMissileControl* guidance = SA7Missile ? SA7Missile->GetComponent<GuidedMissileControl>() : nullptr)
        guidance->TargetMainAirplaneControl = Ref<AirplaneControl>(target);
    Show(SA7UI, false);
    Invoke("SA7UnequipForced", 0.8f);
    Show(SA7FireButton, false);
}

void GameMainUI::SA7UnequipForced() { ResetTools(); }

void GameMainUI::TakeLandMineFromSupplyCrate() {
    if (PlayerTools::Instance) PlayerTools::Instance->TakeLandMine();
}

void GameMainUI::PlaceLandMine() {
    if (PlayerTools::Instance) PlayerTools::Instance->PlaceLandMine();
}

void GameMainUI::DescribeLaunchers(TypeInfo<GameMainUI>& t) {
    t.Method("PanzerfaustFireButtonClick", &GameMainUI::PanzerfaustFireButtonClick)
        .Method("PanzerfaustUnequipForced", &GameMainUI::PanzerfaustUnequipForced)
        .Method("PanzerfaustCooldownOver", &GameMainUI::PanzerfaustCooldownOver)
        .Method("PanzerschreckFireButtonClick", &GameMainUI::PanzerschreckFireButtonClick)
        .Method("SA7FireButtonClick", &GameMainUI::SA7FireButtonClick)
        .Method("SA7UnequipForced", &GameMainUI::SA7UnequipForced)
        .Method("TakeLandMineFromSupplyCrate", &GameMainUI::TakeLandMineFromSupplyCrate)
        .Method("PlaceLandMine", &GameMainUI::PlaceLandMine);
}
