#pragma once
// GameMain entered as the menus enter it: the kept objects of the first scene come up (reading the
// settings), the menu makes its choices on the game state, then the battle scene loads.
#include <functional>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "platform/DataError.h"
#include "platform/World.h"
#include "support/TestWorld.h"

inline void EnterGameMain(TestWorld& w, const std::function<void(GameManager&)>& choose = {}) {
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        ASSERT_NE(GameManager::Instance, nullptr) << "the first scene holds the game state";
        if (choose) choose(*GameManager::Instance);
        w->LoadSceneNow("GameMain");
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering GameMain failed: " << e.what();
    }
}

inline TestWorld EnterGameMain(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    EnterGameMain(w, choose);
    return w;
}
