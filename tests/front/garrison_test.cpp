// Garrisons raised by a strongpoint: the camp reinforcement a resumed campaign sends to a point it
// finds lost (riflemen, or riders at a cavalry camp), how often a garrison soldier goes to a bunker
// or the shelter, and a nation garrison with no soldier of its own (tests/scenes/front/garrison_camp.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "infantry/SoldierMotor.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveKeys.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "squad/CavalryMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/front/garrison_camp.json";

StrongpointControl& Point(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<StrongpointControl>(); }

// The grid place of soldier nr at a point: column nr (nr - 12 from the second row), row (nr + 1) / 12.
Vector3 Grid(const Vector3& point, int nr) {
    return point + Vector3(static_cast<float>(nr < 12 ? nr : nr - 12), 1.f, static_cast<float>((nr + 1) / 12));
}

bool Level(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)) < 0.05f; }

// The save marks the outpost, first of the Finnish list of sector 2, as lost: the restore hands it
// to side 2 and a camp's reinforcement of twelve holds it, each man (or rider) on his grid place.
TEST(Garrison, AResumedSaveHoldsTheLostPointWithTwelveOnItsGridRidersAtACavalryCamp) {
    for (bool cavalry : {false, true}) {
        SCOPED_TRACE(cavalry ? "cavalry camp" : "riflemen");
        auto w = TestWorld::Load(Fixture);
        StrongpointControl& outpost = Point(w, "Outpost");
        outpost.CavalryCamp = cavalry;
        Prefs::SetInt(SaveKeys::Stronghold(false, true, 0, 2), 1);
        LoadManager::Instance->LoadStrongholds();
        EXPECT_EQ(outpost.Faction, 2);

        std::vector<Object*> made;
        for (Object* o : w->Objects()) {
            if (cavalry ? o->Name == "CavalryNHorse" : (o->Tag == "SoldierN" && o->GetComponent<SoldierMotor>()))
                made.push_back(o);
        }
        ASSERT_EQ(made.size(), 12u);
        for (int nr = 0; nr < 12; ++nr) {
            SCOPED_TRACE(nr);
            const Vector3 place = Grid(Vector3(0.f), nr);
            EXPECT_EQ(place.z, nr == 11 ? 1.f : 0.f);
            const auto at = std::find_if(made.begin(), made.end(), [&](Object* o) { return Level(o->GetTransform().Position(), place); });
            ASSERT_NE(at, made.end());
            const int sector = cavalry ? (*at)->GetComponentInChildren<CavalryMotor>()->Sector : (*at)->GetComponent<SoldierMotor>()->Sector;
            EXPECT_EQ(sector, 2);
        }
        EXPECT_EQ(WarManager::Instance->UnionSectorSpawns, (std::vector<int>{0, 12, 0, 0}));
        EXPECT_EQ(WarManager::Instance->ConfederateSectorSpawns, (std::vector<int>{0, 0, 0, 0}));
    }
}

// A camp reinforcement in an active sector outside the war's lists raises its men and counts nowhere.
TEST(Garrison, ACampReinforcementOutsideTheSectorListsCountsNowhere) {
    for (int sector : {0, 5, 13}) {
        SCOPED_TRACE(sector);
        auto w = TestWorld::Load(Fixture);
        WarManager::Instance->ActiveSector = sector;
        StrongpointControl& camp = Point(w, "RedPost");
        camp.SpawnAmount = 2;
        camp.SpawnUnionReinforcementsAtCamp();
        EXPECT_EQ(WarManager::Instance->UnionSectorSpawns, (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(w.Count("SoldierN"), 2);
    }
}

// One bunker sends a garrison soldier below ground three times in ten, four bunkers nine in twenty,
// a shelter alone one in four.
TEST(Garrison, SoldiersGoToABunkerOrTheShelterAsOftenAsThePointHasThem) {
    struct Case {
        const char* Name;
        int Bunkers;
        bool Shelter;
        float Share;
    };
    for (const Case& c : {Case{"one bunker", 1, false, 0.30f}, Case{"four bunkers", 4, false, 0.45f},
                          Case{"the shelter only", 0, true, 0.25f}}) {
        SCOPED_TRACE(c.Name);
        auto w = TestWorld::Load(Fixture);
        StrongpointControl& fort = Point(w, "Fort");
        fort.Bunkers.resize(static_cast<std::size_t>(c.Bunkers));
        if (!c.Shelter) fort.UndergroundShelter = nullptr;
        const Vector3 point = w.Find("Fort").GetTransform().Position();
        constexpr int Made = 240;
        int below = 0;
        for (int i = 0; i < Made; ++i) {
            SoldierMotor* body = fort.SpawnUnionSoldier(i % 12);
            ASSERT_NE(body, nullptr);
            below += !Level(body->GetTransform().Position(), Grid(point, i % 12));
            w.Kill(body->GetObject());
            if (i % 20 == 19) w.Frames(1);
        }
        EXPECT_NEAR(static_cast<float>(below) / Made, c.Share, 0.08f);
    }
}

// A nation with no garrison row reuses the template the point chose last; with none chosen yet
// it raises no one and says so.
TEST(Garrison, ANationWithoutATemplateReusesTheLastOrRaisesNoOneAndLogs) {
    for (bool chosenBefore : {true, false}) {
        SCOPED_TRACE(chosenBefore ? "chosen before" : "none chosen yet");
        auto w = TestWorld::Load(Fixture);
        StrongpointControl& fort = Point(w, "Fort");
        fort.Bunkers.clear();
        fort.UndergroundShelter = nullptr;
        fort.FactionNation = 11;
        if (chosenBefore) fort.SpawnUnionSoldier(0);
        const int before = w.Count("SoldierN");
        fort.SpawnForeignSoldier(1);
        EXPECT_EQ(w.Count("SoldierN") - before, chosenBefore ? 1 : 0);
        EXPECT_EQ(w.Logged("has no soldier of nation 11"), !chosenBefore);
    }
}

} // namespace
