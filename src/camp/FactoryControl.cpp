/*
 * Checks the game clock every 15 s and at 8 o'clock makes a production attempt, which in the
 * campaign can place a tank in front of the building. The templates belong to the two unit
 * managers, so a change to their list order changes what is made here. ProductionCooldown spaces
 * the attempts.
 */
#include "camp/FactoryControl.h"

#include "artillery/DestructionControl.h"
#include "camp/BuildManagerGER.h"
#include "camp/BuildManagerRUS.h"
#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "vehicles/TankMotor.h"

// Started by its registered name, so this string and the one in Describe must agree.
void FactoryControl::OnEnable() { RestartRoutine("MainTimer"); }

Routine FactoryControl::MainTimer() {
    for (;;) {
        co_await Wait(15.f);
        CheckTime();
    }
}

void FactoryControl::CheckTime() {
    if (!TimeManager::Instance || TimeManager::Instance->GameHours != 8 || ProductionCooldown) return;
    // Taken before the attempt, so one that yields no tank still blocks the next for 120 s.
    ProductionCooldown = true;
    Invoke("ProductionCooldownFalse", 120.f);
    StartProduction();
}

void FactoryControl::StartProduction() {
    // Without a GameManager this is false, and no tank is made.
    const bool campaign = GameManager::Instance && GameManager::Instance->GameMode == 0;
    if (Random::Value() > 0.0066f && campaign) SpawnTank();
}

// The tanks are the unit menus' own: the Finnish list's third, the Soviet list's fourth.
void FactoryControl::SpawnTank() {
    const DestructionControl* building = RefDestructionControl.Get();
    if (!building) return;
    // The limit is exclusive: at 60 HP the factory still works, at 59 it is marked destroyed and
    // stops here.
    if (building->HP < 60.f) {
        Destroyed = true;
        return;
    }
    const std::vector<TemplateRef>* list = Axis ? (BuildManagerGER::Instance ? &BuildManagerGER::Instance->PrefabList : nullptr)
                                                : (BuildManagerRUS::Instance ? &BuildManagerRUS::Instance->PrefabList : nullptr);
    // Counted from zero, so the list needs at least three entries for the Axis side and four for
    // the other; a shorter list or an empty entry makes nothing.
    const std::size_t entry = Axis ? 2 : 3;
    if (!list || list->size() <= entry || !(*list)[entry]) return;
    Object* made = GetObject().GetWorld().Instantiate((*list)[entry], GetTransform().Position() + 16.f * GetTransform().Forward(),
                                                      Quaternion(1.f, 0.f, 0.f, 0.f));
    if (!made) return;
    // Replaced only after a successful spawn, so a failed one keeps the earlier tank on record.
    Tank = made;
    // The motor may sit on a child of the tank; a template without one keeps its tank but gets no
    // sector.
    if (TankMotor* motor = made->GetComponentInChildren<TankMotor>()) motor->Sector = 6;
}

void FactoryControl::ProductionCooldownFalse() { ProductionCooldown = false; }

void FactoryControl::Describe(TypeInfo<FactoryControl>& t) {
    using F = FactoryControl;
    t.Field("RefDestructionControl", &F::RefDestructionControl)
        .Field("Axis", &F::Axis)
        .Field("ProductionCooldown", &F::ProductionCooldown)
        .Field("Destroyed", &F::Destroyed)
        .Field("Tank", &F::Tank);
    t.Method("CheckTime", &F::CheckTime)
        .Method("StartProduction", &F::StartProduction)
        .Method("ProductionCooldownFalse", &F::ProductionCooldownFalse)
        .Method("SpawnTank", &F::SpawnTank);
    t.Routine("MainTimer", &F::MainTimer);
}

REGISTER_COMPONENT(FactoryControl);
