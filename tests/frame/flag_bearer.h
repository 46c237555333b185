#pragma once
// The player walking up to GameMain's Soviet flag bearer, with the squad north-east of the start
// place, until he stands in the bearer's aura and its panel comes up.
#include <gtest/gtest.h>

#include "frame/walk_to.h"
#include "platform/Object.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"

inline bool InTheBearersAura(TestWorld& w) {
    return PlayerStats::Instance && PlayerStats::Instance->FlagBearerNear.Get() == &w.Find("SovietFlagBearer");
}

inline void WalkIntoTheBearersAura(TestWorld& w) {
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, w.Find("SovietFlagBearer").GetTransform().Position(), [&] { return InTheBearersAura(w); }));
    w.Frames(1);
}
