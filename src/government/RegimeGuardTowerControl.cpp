/*
 * Places a machine gunner on the tower's platform, at the start if the tower is marked for it or
 * when called by name, and pins him there. The template comes from RegimeManager; without it the
 * tower stays empty.
 */
#include "government/RegimeGuardTowerControl.h"

#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

void RegimeGuardTowerControl::OnStart() {
    if (MannedFromStart) SpawnSoldierInTower();
}

void RegimeGuardTowerControl::SpawnSoldierInTower() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime || !regime->RegimeMGSoldierT1) return;
    const Transform& tower = GetTransform();
    // On the platform, a little forward and to the left of its middle, facing the tower's way.
    const Vector3 at = tower.Position() + 0.5f * tower.Forward() - 0.3f * tower.Right() + 3.6f * tower.Up();
    // Only the tower's heading is passed on, so the gunner stands upright even on a tilted tower.
    Object* made = Instantiate(regime->RegimeMGSoldierT1, at, Math::Euler({0.f, tower.EulerAngles().y, 0.f}));
    if (!made) return;
    Soldier = made;
    // Kinematic and fully frozen, so physics neither drops him through the platform nor pushes him
    // off it.
    if (Rigidbody* body = made->GetComponent<Rigidbody>()) {
        body->IsKinematic = true;
        body->Constraints = Freeze::All;
    }
    if (SoldierMotor* soldier = made->GetComponent<SoldierMotor>()) {
        soldier->Sector = Sector;
        soldier->OnTruck = true;
        // Zero factors stop the soldier's own walking and turning, which freezing the body alone
        // does not address.
        soldier->SpeedMultiplier = 0.f;
        soldier->RotationSpeedFactor = 0.f;
    }
}

void RegimeGuardTowerControl::Describe(TypeInfo<RegimeGuardTowerControl>& t) {
    t.Field("MannedFromStart", &RegimeGuardTowerControl::MannedFromStart)
        .Field("Sector", &RegimeGuardTowerControl::Sector)
        .Field("Soldier", &RegimeGuardTowerControl::Soldier);
    t.Method("SpawnSoldierInTower", &RegimeGuardTowerControl::SpawnSoldierInTower);
}

REGISTER_COMPONENT(RegimeGuardTowerControl);
