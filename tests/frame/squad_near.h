#pragma once
// The player walking up to GameMain's gun line, men of his side walking up to him, and his formations made by the HUD's
// buttons as a player makes them: an officer (rank 2) tells the first man to follow and forms him
// up by the squad panel's formation order; a second formation needs the first full (sixteen men),
// after which the next man to walk up is offered a new one.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/ranks.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

// He walks up behind a piece of the gun line (stood 3 m behind it), and its panel comes up.
inline void StandBehind(TestWorld& w, const char* piece) {
    const Transform& at = w.Find(piece).GetTransform();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() - 3.f * at.Forward() + Vector3(0.f, 0.05f, 0.f),
                                                     Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(0.5);
}

// A man of his side walks up to him, offset from where he stands.
inline Object& ManWalksUp(TestWorld& w, Vector3 offset) {
    Object& man = w.Spawn(GameManager::Instance->UnionFaction ? "SoldierN" : "SoldierS",
                          PlayerMotor::Player->GetTransform().Position() + offset);
    w.Frames(2);
    return man;
}

// His first formation, of one man, beside him; a frame on, his command sensor has met it.
inline Object& FirstFormationOfOne(TestWorld& w) {
    Promote(2);
    Object& man = ManWalksUp(w, {4.f, 0.f, 0.f});
    ui::Click(w.Find("FollowButton"));
    ui::Click(w.Find("CommandFormationButton"));
    w.Frames(2);
    return man;
}

// Fifteen more men walk up one by one and join his first formation by its join button, then one
// more walks up and starts the second by the new button.
inline Object& SecondFormationOfOne(TestWorld& w) {
    for (int i = 1; i < 16; ++i) {
        ManWalksUp(w, {4.f + 0.8f * static_cast<float>(i % 5), 0.f, -3.f - 1.5f * static_cast<float>(i / 5)});
        EXPECT_TRUE(w.Find("FormationButton").ActiveInHierarchy());
        ui::Click(w.Find("FormationButton"));
    }
    Object& newcomer = ManWalksUp(w, {-5.f, 0.f, 0.f});
    EXPECT_FALSE(w.Find("FormationButton").ActiveInHierarchy()) << "the first is full";
    EXPECT_TRUE(w.Find("FormationCreateButton").ActiveInHierarchy());
    ui::Click(w.Find("FormationCreateButton"));
    w.Frames(2);
    return newcomer;
}
