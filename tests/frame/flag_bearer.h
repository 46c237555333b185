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

// From the new game's start place: east past the parked fighters, then north-east across the field
// to just short of the squad's bearer.
inline void WalkTowardsTheSovietSquad(TestWorld& w) {
    const Vector3 start = walk_to::PlayerAt();
    const Vector3 bearer = w.Find("SovietFlagBearer").GetTransform().Position();
    const Vector3 east = start + Vector3(60.f, 0.f, 0.f);
    for (int leg = -1; leg <= 5; ++leg) {
        const Vector3 spot = leg <= 0 ? start + Vector3(30.f * static_cast<float>(leg + 2), 0.f, 0.f)
                                      : east + (bearer - east) * (static_cast<float>(leg) / 6.f);
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 2.f; }));
    }
}

inline void WalkIntoTheBearersAura(TestWorld& w) {
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, w.Find("SovietFlagBearer").GetTransform().Position(), [&] { return InTheBearersAura(w); }));
    w.Frames(1);
}
