/*
 * Charges and throws the player's grenades. GrenadeButtonDown hides the rifle and starts a routine
 * that raises GrenadeThrowForce; each button-up handler calls Release, which stops the routine and
 * shows the rifle, and then picks a template for Throw. Throw makes the object in front of the
 * head and pushes it by the charge reached. The charge is kept after a throw and set back only by
 * the next press.
 */
#include "player/HandGrenadeToolControl.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "infantry/HandGrenade.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"

HandGrenadeToolControl* HandGrenadeToolControl::Instance = nullptr;

namespace {

// With no GameManager the side counts as Soviet.
bool Soviet() { return !GameManager::Instance || GameManager::Instance->UnionFaction; }

void ShowRifle(bool on) {
    if (PlayerTools* tools = PlayerTools::Instance)
        if (Object* rifle = tools->Musket.Get()) rifle->SetActive(on);
}

} // namespace

void HandGrenadeToolControl::OnCreate() { Instance = this; }

void HandGrenadeToolControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HandGrenadeToolControl::GrenadeButtonDown() {
    ShowRifle(false);
    // Starts below the 0.5 that Throw takes as its least, so a quick tap and a hold of 0.2 s throw
    // alike. At 0.05 each tenth of a second, the full charge of 1 comes after about 1.2 s.
    GrenadeThrowForce = 0.4f;
    StartRoutine("ThrowForceTimer");
}

// No upper bound here: the throw clamps the charge.
Routine HandGrenadeToolControl::ThrowForceTimer() {
    for (;;) {
        co_await Wait(0.1f);
        GrenadeThrowForce += 0.05f;
    }
}

void HandGrenadeToolControl::Release() {
    ShowRifle(true);
    // The routine has no end of its own; left running, it would go on raising the charge after the
    // throw.
    StopRoutine("ThrowForceTimer");
}

void HandGrenadeToolControl::GrenadeButtonUp() {
    Release();
    Throw(Soviet() ? RGD33GrenadeRUSPrefab : StickGrenadeFINPrefab, false);
}

void HandGrenadeToolControl::GrenadeButtonUpMolotov() {
    Release();
    Throw(MolotovPrefab, true);
}

void HandGrenadeToolControl::ATGrenadeButtonUp() {
    Release();
    Throw(Soviet() ? RPG40ATGrenadeRUSPrefab : SatchelChargeBlocksATGrenadeFINPrefab, false);
}

void HandGrenadeToolControl::ATGrenadeSpecialButtonUp() {
    Release();
    // The rifle is back and the charging stopped by now, so the Soviet side only loses the throw.
    if (!Soviet()) Throw(SatchelChargeATGrenadeFINPrefab, false);
}

void HandGrenadeToolControl::Throw(const TemplateRef& source, bool molotov) {
    PlayerMotor* motor = PlayerMotor::Instance;
    Object* head = motor ? motor->Head.Get() : nullptr;
    // An unset template or a missing head throws nothing.
    if (!source || !head) return;
    const Transform& look = head->GetTransform();
    const Vector3 angles = look.EulerAngles();
    const Vector3 from = look.Position() + 0.8f * look.Forward() + 0.3f * look.Right();
    // A smaller x angle points higher: a level look at 0 throws at -40, a look 10 degrees down at
    // -30. The roll is left out, so a tilted head does not tilt the throw.
    Object* made = Instantiate(source, from, Math::Euler(Vector3(angles.x - 40.f, angles.y, 0.f)));
    if (!made) return;
    Grenade = made;
    // Running ahead throws up to a fifth farther; walking backward adds nothing.
    const float force = static_cast<float>(Random::RangeInclusive(800, 999)) * std::clamp(GrenadeThrowForce, 0.5f, 1.f) *
                        (1.f + std::clamp(0.2f * PlayerMotor::v, 0.f, 0.2f));
    if (Rigidbody* body = made->GetComponent<Rigidbody>()) body->AddForce(made->GetTransform().Forward() * force);
    if (molotov)
        if (HandGrenade* grenade = made->GetComponent<HandGrenade>()) grenade->ShotByPlayer = true;
}

void HandGrenadeToolControl::Describe(TypeInfo<HandGrenadeToolControl>& t) {
    t.Field("GrenadeThrowForce", &HandGrenadeToolControl::GrenadeThrowForce)
        .Field("MolotovPrefab", &HandGrenadeToolControl::MolotovPrefab)
        .Field("StickGrenadeFINPrefab", &HandGrenadeToolControl::StickGrenadeFINPrefab)
        .Field("SatchelChargeATGrenadeFINPrefab", &HandGrenadeToolControl::SatchelChargeATGrenadeFINPrefab)
        .Field("SatchelChargeBlocksATGrenadeFINPrefab", &HandGrenadeToolControl::SatchelChargeBlocksATGrenadeFINPrefab)
        .Field("RGD33GrenadeRUSPrefab", &HandGrenadeToolControl::RGD33GrenadeRUSPrefab)
        .Field("RPG40ATGrenadeRUSPrefab", &HandGrenadeToolControl::RPG40ATGrenadeRUSPrefab)
        .Field("Grenade", &HandGrenadeToolControl::Grenade)
        .Routine("ThrowForceTimer", &HandGrenadeToolControl::ThrowForceTimer);
}

REGISTER_COMPONENT(HandGrenadeToolControl);
