// The nation layer's first minute as a new player meets it when he stands still after joining the
// army: the capital and its people stay the nation's, his side's garrisons stand, the rebel sentry
// ahead of him stands at his post beyond the sight of every regime soldier and is his to take, and
// the rebels' first strategy pass comes 30 s in, as a normal game times it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "front/StrongpointControl.h"
#include "government/NationManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/CityControl.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

// From the first scene by taps, the road of the README: a new Soviet infantry game, which starts
// in 1969. Returns the game time at which the nation layer came in.
double JoinTheArmy(TestWorld& w) {
    w.Seconds(1);
    double joined = 0;
    for (const char* button : {"NewGameButton", "InfantryButton", "ConfirmBranchButton", "JoinArmyButton"}) {
        SCOPED_TRACE(button);
        ui::Click(w.Find(button));
        joined = w->Now();
        w.Seconds(0.3);
    }
    return joined;
}

std::vector<Ref<SoldierMotor>> LivingSoldiers(TestWorld& w, const char* tag, int faction) {
    std::vector<Ref<SoldierMotor>> soldiers;
    for (Object* o : w->Objects()) {
        SoldierMotor* body = o->Tag == tag ? o->GetComponent<SoldierMotor>() : nullptr;
        const SoldierAI* brain = body ? body->FromSoldierAI.Get() : nullptr;
        if (body && brain && !body->Dead && !body->Civilian && brain->Faction == faction) soldiers.emplace_back(body);
    }
    return soldiers;
}

TEST(NewGame, StandingStillForAMinuteTheCapitalItsPeopleHisSidesSoldiersAndTheSentrysPostAllHold) {
    TestWorld w = TestWorld::Load("Boot");
    const double joined = JoinTheArmy(w);
    ASSERT_NE(w.TryFind("RebelSentry"), nullptr) << "the nation layer is in";
    CityControl& capital = *w.Find("QuelmiraCity").GetComponent<CityControl>();
    CityControl& garamantes = *w.Find("Garamantes").GetComponent<CityControl>();
    SoldierMotor& sentry = *w.Find("RebelSentry").GetComponent<SoldierMotor>();
    const Vector3 post = sentry.GetTransform().Position();
    const NationManager& nation = *NationManager::Instance;
    const RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    EXPECT_FLOAT_EQ(rebels.MainTimerSecs, 30.f) << "a normal game";

    w.Seconds(joined + 5 - w->Now());
    const std::vector<Ref<SoldierMotor>> home = LivingSoldiers(w, "SoldierN", 2);
    EXPECT_GE(home.size(), 8u) << "the capital's and Garamantes' garrisons, four to eight each, are up";
    for (const Ref<SoldierMotor>& soldier : home)
        EXPECT_GT(glm::length(soldier->GetTransform().Position() - post), 150.f) << soldier->GetObject().Name << " sees the sentry";
    const int manpower = rebels.RebelManpower;
    EXPECT_GT(manpower, 5000) << "a twentieth of the nation stands ready";
    std::vector<Ref<SoldierMotor>> rebelsUp;
    for (const Ref<SoldierMotor>& rebel : LivingSoldiers(w, "SoldierS", 1))
        if (rebel->Rebel) rebelsUp.push_back(rebel);

    // The rebel group on the march north-east of the capital stands round its marker from the
    // first second, the player being within 400 m of it; no other rebel is raised before the pass.
    const ArmyNaviInf& group = *w.Find("RebelGroupNorthEast").GetComponent<ArmyNaviInf>();
    w.Seconds(joined + 20 - w->Now());
    EXPECT_FALSE(sentry.Dead) << "the sentry is his to take as he sets out";
    w.Seconds(joined + 29.8 - w->Now());
    // Each rebel who falls takes one from the manpower; nothing else changes it before the pass.
    const long fallen = std::count_if(rebelsUp.begin(), rebelsUp.end(), [](const Ref<SoldierMotor>& r) { return !r || r->Dead; });
    const int before = rebels.RebelManpower;
    EXPECT_EQ(before, manpower - fallen) << "no pass before 30 s";
    for (const Ref<SoldierMotor>& rebel : LivingSoldiers(w, "SoldierS", 1)) {
        const bool groups = std::find(group.SoldiersSpawned.begin(), group.SoldiersSpawned.end(), rebel) != group.SoldiersSpawned.end();
        EXPECT_TRUE(rebel.Get() == &sentry || groups) << rebel->GetObject().Name << " raised early";
    }
    w.Seconds(0.5);
    EXPECT_GT(rebels.RebelManpower, before) << "the first pass recruits";

    w.Seconds(joined + 60 - w->Now());
    for (const CityControl* city : {&capital, &garamantes}) {
        SCOPED_TRACE(city->Name);
        EXPECT_EQ(city->Faction, 2);
        EXPECT_EQ(city->RefStrongpointControl->Faction, 2);
    }
    EXPECT_GT(nation.PopulationTotal, 110000.f) << "the nation's people have not collapsed";
    EXPECT_GT(capital.Population, 10000) << "nor the capital's";
    for (const Ref<SoldierMotor>& soldier : home) {
        ASSERT_TRUE(soldier);
        EXPECT_FALSE(soldier->Dead) << soldier->GetObject().Name;
    }
    // From about 20 s in the eastern station's patrol cars may come on him and set their crews
    // down within his sight: whether he outlives that fight is down to its dice, but he never
    // leaves his post.
    EXPECT_LT(glm::length(sentry.GetTransform().Position() - post), 1.f) << "at his post";
}

} // namespace
