/*
 * Runs in one of two ways. A one-time find is drawn for at start, then MainTimer polls the
 * player's distance until TakeRes switches the object off. A daily site waits in
 * DailyProductionTimer; CheckTime calls Production, which shows the goods and starts the same
 * poll, and TakeRes ends that poll and hides them again. ResTaken closes a one-time find for good,
 * while ProductionCooldown spaces out the daily tries.
 */
#include "camp/ResFoundControl.h"

#include <cmath>
#include <string>

#include "artillery/DestructionControl.h"
#include "camp/ResManager.h"
#include "frame/QuickTextUI.h"
#include "frame/TimeManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"

// A daily site makes no draw here; its chance counts in CheckTime, and only when it is tied to a
// building. For a find with chance 0.3 a draw of 0.29 keeps it and 0.3 removes it.
void ResFoundControl::OnStart() {
    if (DailyProduction) {
        StartRoutine("DailyProductionTimer");
        ShowGoods(false);
        return;
    }
    // A sure find needs no draw: a draw of exactly 1 would lose it.
    if (ResSpawnChance >= 1.f || Random::Value() < ResSpawnChance) StartRoutine("MainTimer");
    else GetObject().SetActive(false);        // this find is not in this game
}

Routine ResFoundControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        // While the player sails nothing is collected, and PlayerNear keeps its last value.
        if (!(PlayerMotor::Instance && PlayerMotor::Instance->Sailing)) CheckPlayerRange();
    }
}

Routine ResFoundControl::DailyProductionTimer() {
    for (;;) {
        co_await Wait(15.f);
        CheckTime();
    }
}

void ResFoundControl::CheckPlayerRange() {
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    // Squares are compared to save the root: Range 3 gives 9, and a player at exactly 3 m is still
    // outside.
    if (glm::dot(d, d) >= Range * Range) {
        PlayerNear = false;
        return;
    }
    PlayerNear = true;
    if (ResTaken) return;
    TakeRes();
    // A daily site leaves this unset, or its next goods could never be collected; TakeRes stops
    // its poll instead.
    if (!DailyProduction) ResTaken = true;
}

void ResFoundControl::TakeRes() {
    // The first kind set counts.
    ResManager* stocks = ResManager::Instance;
    SkillManager* skills = SkillManager::Instance;
    const char* headline = nullptr;
    if (Wood) {
        if (stocks) stocks->Wood += ResAmount;
        headline = "Wood +";
    } else if (Oil) {
        if (stocks) stocks->Oil += ResAmount;
        headline = "Oil +";
    } else if (Cotton) {
        if (stocks) stocks->Cotton += ResAmount;
        headline = "Cotton +";
    } else if (Iron) {
        if (stocks) stocks->Iron += ResAmount;
        headline = "Iron +";
    } else if (Coal) {
        if (stocks) stocks->Stone += ResAmount;     // coal goes into the stone stock
        headline = "Coal +";
    } else if (Tobacco || XP) {
        if (skills) skills->Xp += ResAmount;
        headline = "Xp +";
    } else if (Patriotism) {
        if (skills) skills->Patriotism += ResAmount;
        headline = "Patriotism +";
    }
    // The stock gets the full amount, the headline a whole number: in the default rounding mode
    // 12.5 shows as 12. With no kind set there is no headline.
    if (headline && QuickTextUI::Instance)
        QuickTextUI::Instance->SetHeadlineText(headline + std::to_string(static_cast<long>(std::nearbyint(ResAmount))));
    if (DailyProduction) {
        StopRoutine("MainTimer");
        // The object itself stays active, as the site still has to watch the clock for its next
        // goods.
        ShowGoods(false);
    } else {
        GetObject().SetActive(false);
    }
}

// Goods come at noon and at six, once in each of those hours, and a tied site's only while its
// building stands.
void ResFoundControl::CheckTime() {
    const TimeManager* clock = TimeManager::Instance;
    if (!clock || (clock->GameHours != 12 && clock->GameHours != 18) || ProductionCooldown) return;
    // Set before the building and the draw are tested, so a failed draw is not repeated at the
    // next check 15 s later. The 120 s must outlast what is left of the clock hour, or the same
    // hour gets a second try.
    ProductionCooldown = true;
    Invoke("ProductionCooldownFalse", 120.f);
    if (DestructionControl) {
        const ::DestructionControl* building = RefDestructionControl.Get();
        // A building at exactly 60 HP no longer counts as standing. A draw equal to the chance
        // still produces.
        if (!building || !(building->HP > 60.f) || Random::Value() > ResSpawnChance) return;
    }
    Production();
}

// The poll starts only here, so walking over an empty site gives nothing.
void ResFoundControl::Production() {
    StartRoutine("MainTimer");
    ShowGoods(true);
}

void ResFoundControl::ProductionCooldownFalse() { ProductionCooldown = false; }

void ResFoundControl::ShowGoods(bool shown) {
    for (const ObjectRef& goods : MeshObjects) Show(goods, shown);
}

void ResFoundControl::Describe(TypeInfo<ResFoundControl>& t) {
    using R = ResFoundControl;
    t.Field("Range", &R::Range)
        .Field("ResAmount", &R::ResAmount)
        .Field("ResSpawnChance", &R::ResSpawnChance)
        .Field("Wood", &R::Wood)
        .Field("Oil", &R::Oil)
        .Field("Iron", &R::Iron)
        .Field("Cotton", &R::Cotton)
        .Field("Coal", &R::Coal)
        .Field("Tobacco", &R::Tobacco)
        .Field("XP", &R::XP)
        .Field("Patriotism", &R::Patriotism)
        .Field("DailyProduction", &R::DailyProduction)
        .Field("MeshObjects", &R::MeshObjects)
        .Field("DestructionControl", &R::DestructionControl)
        .Field("RefDestructionControl", &R::RefDestructionControl)
        .Field("ProductionCooldown", &R::ProductionCooldown)
        .Field("ResTaken", &R::ResTaken)
        .Field("PlayerNear", &R::PlayerNear);
    t.Method("CheckPlayerRange", &R::CheckPlayerRange)
        .Method("TakeRes", &R::TakeRes)
        .Method("CheckTime", &R::CheckTime)
        .Method("Production", &R::Production)
        .Method("ProductionCooldownFalse", &R::ProductionCooldownFalse);
    t.Routine("MainTimer", &R::MainTimer).Routine("DailyProductionTimer", &R::DailyProductionTimer);
}

REGISTER_COMPONENT(ResFoundControl);
