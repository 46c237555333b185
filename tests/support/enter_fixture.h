#pragma once
// A fixture entered as the menus enter a battle scene: the kept objects of the first scene come up
// (the game state, the settings), then the fixture loads and two frames pass.
#include <string_view>

#include <gtest/gtest.h>

#include "platform/DataError.h"
#include "platform/World.h"
#include "support/TestWorld.h"

inline TestWorld EnterFixtureAfterBoot(std::string_view fixture) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w->LoadSceneNow(TestWorld::SourcePath(fixture));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering " << fixture << " failed: " << e.what();
    }
    w.Frames(2);
    return w;
}
