#pragma once
// The civil-order ground of tests/scenes/government/civil_order.json, entered as the menus enter a
// battle: the game state first, then the ground; the player stands at the origin looking along +z.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "government/MinistryOfJusticeManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "support/TestWorld.h"
#include "infantry/citizen_field.h"

inline TestWorld EnterCivilOrder(int carsPerStation = 0, int officersPerStation = 0) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->ArmyBranchType = 1;
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/government/civil_order.json"));
        w.Find("Player").GetTransform().SetPosition({0.f, 1.05f, 0.f});
    } catch (const DataError& e) {
        ADD_FAILURE() << "loading the ground failed: " << e.what();
    }
    if (MinistryOfJusticeManager* justice = MinistryOfJusticeManager::Instance) {
        justice->PoliceCarsDeployedPerStation = carsPerStation;
        justice->PoliceOfficersDeployedPerStation = officersPerStation;
    }
    w.Seconds(0.5);
    return w;
}
