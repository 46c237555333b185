#pragma once
// The field of tests/scenes/player/field_kit.json entered as the menus enter a battle: the first
// scene's kept objects come up, then the field loads.
#include <gtest/gtest.h>

#include "platform/DataError.h"
#include "platform/World.h"
#include "support/TestWorld.h"

inline TestWorld EnterFieldKit() {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/player/field_kit.json"));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the field failed: " << e.what();
    }
    return w;
}
