#pragma once
// The nation layer entered as the menus enter a new game from 1969: the kept objects of the first
// scene come up, the menu's choices are made on the game state, then GameMainNew loads.
#include <functional>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "platform/DataError.h"
#include "platform/World.h"
#include "support/TestWorld.h"

inline TestWorld EnterNationLayer(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        if (choose) choose(*GameManager::Instance);
        w->LoadSceneNow("GameMainNew");
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the nation layer failed: " << e.what();
    }
    return w;
}
