#pragma once
// A fixture of the front entered as the menus enter a battle: the kept game state first, with the
// player on the side given, then the fixture; a frame passes.
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "platform/DataError.h"
#include "platform/World.h"
#include "support/TestWorld.h"

inline TestWorld EnterFrontFixture(std::string_view fixture, bool playerSoviet, uint32_t seed = 1) {
    TestWorld w = TestWorld::Empty({.Seed = seed});
    try {
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/front/boot.json"));
        GameManager::Instance->UnionFaction = playerSoviet;
        w->LoadSceneNow(TestWorld::SourcePath(std::string("tests/scenes/front/") + std::string(fixture)));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering " << fixture << " failed: " << e.what();
    }
    w.Frames(1);
    return w;
}
