#pragma once
// A player of a given rank. Earning a rank in play takes kills by the dozen or the hundred, so the
// experience is given and the rank check that every reward runs is run.
#include <gtest/gtest.h>

#include "player/SkillManager.h"

inline void Promote(int rank) {
    static constexpr float StartXp[] = {0.f, 50.f, 150.f, 300.f, 600.f, 1200.f, 2400.f, 9600.f, 19200.f};
    SkillManager* skills = SkillManager::Instance;
    ASSERT_NE(skills, nullptr);
    skills->Xp = StartXp[rank];
    skills->RankIncreaseCheck();
    ASSERT_EQ(skills->Rank, rank);
}
