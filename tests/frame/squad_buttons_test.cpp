// The squad's and the machines' buttons of the HUD in GameMain, tapped as a player taps them: the
// tree cutting of the men near him, forming up (only after a follow order given as an officer),
// walking off from and back to his formation and breaking it, choosing his first or second
// formation, the crew order at a gun, a rocket battery and a machine gun, moving the machine gun,
// and the skills page.
#include <algorithm>

#include <gtest/gtest.h>

#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/RocketControl.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "frame/squad_near.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "squad/FormationManager.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"

namespace {

// GameMain after the start-up's slow, weightless moment, the player on the side chosen.
TestWorld SettledGameMain(bool soviet) {
    TestWorld w = EnterGameMain([soviet](GameManager& gm) { gm.UnionFaction = soviet; });
    w.Seconds(1);
    return w;
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

Vector3 PlayerAt() { return PlayerMotor::Player->GetTransform().Position(); }

void StandAt(Vector3 at) {
    Rigidbody& body = *PlayerMotor::Instance->PlayerRigidbody;
    body.Teleport(at, Math::Euler({0.f, 0.f, 0.f}));
    body.SetVelocity(Vector3(0.f));
}

SoldierMotor& Body(Object& man) { return *man.GetComponent<SoldierMotor>(); }

const FormationManager& Formations() { return *FormationManager::Instance; }

TEST(SquadButtons, CutTreesSendsTheMenNearHimWhoDoNotFollowHimToTheTreesHalfASecondLater) {
    TestWorld w = SettledGameMain(true);
    Object& follower = ManWalksUp(w, {5.f, 0.f, 0.f});
    ui::Click(w.Find("FollowButton"));
    Object& idler = ManWalksUp(w, {-5.f, 0.f, 0.f});
    ASSERT_TRUE(Shown(w, "CutTreesButton"));

    ui::Click(w.Find("CutTreesButton"));
    w.Seconds(0.3);
    EXPECT_NE(Body(idler).Opmode, 6) << "the order goes out half a second on";
    w.Seconds(0.3);
    EXPECT_EQ(Body(idler).Opmode, 6);
    EXPECT_EQ(Body(follower).Opmode, 1) << "a follower keeps following";
}

// The formation he makes where he stands is listed by his command sensor as his side's soldiers
// are: it brings up the formation panel, leaves it when he walks off and is listed again when he
// comes back; breaking it frees its men where they stand.
TEST(SquadButtons, HisNewFormationIsListedWhereverHeComesNearItAndBreakingItFreesItsMen) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        TestWorld w = SettledGameMain(soviet);
        Object& man = FirstFormationOfOne(w);
        ASSERT_EQ(Formations().Formations.size(), 1u);
        Object& formation = *Formations().Formations[0];
        EXPECT_EQ(Formations().FormationsNear.size(), 1u);
        EXPECT_EQ(Formations().ActiveFormation.Get(), &formation);
        EXPECT_TRUE(Shown(w, "FormationUI"));
        EXPECT_TRUE(Shown(w, "FormationCommandUI"));

        const Vector3 home = PlayerAt();
        StandAt(home + Vector3(0.f, 0.5f, 40.f));
        w.Frames(2);
        EXPECT_TRUE(Formations().FormationsNear.empty()) << "he walked off";
        EXPECT_EQ(Formations().ActiveFormation.Get(), nullptr);
        EXPECT_FALSE(Shown(w, "FormationUI"));

        StandAt(home + Vector3(0.f, 0.5f, 6.f));
        w.Frames(2);
        ASSERT_EQ(Formations().FormationsNear.size(), 1u) << "he came back";
        EXPECT_EQ(Formations().FormationsNear[0].Get(), &formation);
        EXPECT_EQ(Formations().ActiveFormation.Get(), &formation);
        ASSERT_TRUE(Shown(w, "BreakFormationButton"));

        const Vector3 stood = man.GetTransform().Position();
        ui::Click(w.Find("BreakFormationButton"));
        EXPECT_TRUE(Formations().Formations.empty());
        EXPECT_TRUE(Formations().FormationsNear.empty());
        EXPECT_EQ(Formations().ActiveFormation.Get(), nullptr);
        EXPECT_FALSE(Shown(w, "FormationUI"));
        EXPECT_FALSE(Body(man).InFormation) << "he is his own man again";
        EXPECT_EQ(man.GetTransform().Parent(), nullptr);
        EXPECT_LT(glm::length(man.GetTransform().Position() - stood), 0.5f) << "where he stood";
    }
}

// Breaking takes the formation's panel down with it, though the formation never walked out of his
// command sensor; his freed man, once he walks off and back, follows him at a soldier's run and
// stops as he reaches him, as a man who was never in a formation does.
TEST(SquadButtons, ABrokenFormationTakesItsPanelAlongAndItsFreedManRunsAndStopsAsAnyOther) {
    TestWorld w = SettledGameMain(false);
    Object& man = FirstFormationOfOne(w);
    ASSERT_TRUE(Shown(w, "FormationCommandUI"));
    ui::Click(w.Find("BreakFormationButton"));
    w.Frames(2);
    EXPECT_TRUE(Formations().FormationsNear.empty());
    EXPECT_FALSE(Shown(w, "FormationUI"));
    EXPECT_FALSE(Shown(w, "FormationCommandUI")) << "no formation is near to form up in";

    const Vector3 stood = man.GetTransform().Position();
    StandAt(stood + Vector3(0.f, 0.5f, 40.f));
    w.Frames(2);
    StandAt(stood + Vector3(0.f, 0.5f, 14.f));
    w.Frames(2);
    const auto& near = SoldierManager::Instance->SoldiersNear;
    ASSERT_NE(std::find(near.begin(), near.end(), &man), near.end()) << "he is near again";
    ui::Click(w.Find("FollowButton"));
    ASSERT_EQ(Body(man).Opmode, 1);

    const Rigidbody& legs = *Body(man).HumanRigidBody;
    float fastest = 0.f;
    for (int frame = 0; frame < 100; ++frame) {   // two seconds' run at him
        w.Frames(1);
        const Vector3 v = legs.Velocity();
        fastest = std::max(fastest, glm::length(Vector3(v.x, 0.f, v.z)));
    }
    EXPECT_GT(fastest, 1.f) << "he runs";
    EXPECT_LT(fastest, 4.2f) << "no faster than a soldier runs";

    // He comes up to him and stands, short of running into him.
    w.Seconds(4);
    const Vector3 v = legs.Velocity();
    EXPECT_LT(glm::length(Vector3(v.x, 0.f, v.z)), 0.1f) << "he stands";
    const Vector3 gap = man.GetTransform().Position() - PlayerAt();
    EXPECT_GT(glm::length(Vector3(gap.x, 0.f, gap.z)), 1.5f) << "he stopped of himself";
    EXPECT_LT(glm::length(Vector3(gap.x, 0.f, gap.z)), 5.f) << "he came up to him";
}

// Forming up waits for his follow order: before it the soldier panel's formation order cannot be
// pressed, whatever his rank, and the follow order opens it only to an officer (rank 2 and above).
TEST(SquadButtons, TheFormationOrderOpensOnlyWithAFollowOrderGivenAtRank2OrAbove) {
    for (int rank : {0, 1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << "rank " << rank);
        TestWorld w = SettledGameMain(true);
        Promote(rank);
        ManWalksUp(w, {4.f, 0.f, 0.f});
        ASSERT_TRUE(Shown(w, "SoldierUI")) << "he came within command range";
        const Button& formation = *w.Find("CommandFormationButton").GetComponent<Button>();
        EXPECT_FALSE(formation.Interactable);
        ui::Click(w.Find("CommandFormationButton"));
        EXPECT_TRUE(Formations().Formations.empty()) << "a tap before the follow order forms nobody up";

        ui::Click(w.Find("FollowButton"));
        EXPECT_EQ(formation.Interactable, rank >= 2);
        ui::Click(w.Find("CommandFormationButton"));
        EXPECT_EQ(Formations().Formations.size(), rank >= 2 ? 1u : 0u);
    }
}

// His first formation holds sixteen; the next man to walk up is offered a new one, which becomes
// the commanded one as it forms beside him. The choice buttons then switch between the two; with
// one formation only, the second's button keeps it.
TEST(SquadButtons, TheChoiceButtonsCommandHisFirstOrSecondFormationWhereBothExist) {
    TestWorld w = SettledGameMain(true);
    FirstFormationOfOne(w);
    ASSERT_EQ(Formations().Formations.size(), 1u);
    Object& first = *Formations().Formations[0];
    ui::Click(w.Find("Formation2Button"));
    EXPECT_EQ(Formations().ActiveFormation.Get(), &first) << "there is no second";

    Object& newcomer = SecondFormationOfOne(w);
    EXPECT_EQ(first.GetComponent<FormationStats>()->Soldiers.size(), 16u);
    ASSERT_EQ(Formations().Formations.size(), 2u);
    Object& second = *Formations().Formations[1];
    EXPECT_EQ(second.GetComponent<FormationStats>()->Soldiers.size(), 1u);
    EXPECT_EQ(second.GetComponent<FormationStats>()->Soldiers[0].Get(), &newcomer);
    EXPECT_EQ(Formations().ActiveFormation.Get(), &second);

    ui::Click(w.Find("Formation1Button"));
    EXPECT_EQ(Formations().ActiveFormation.Get(), &first);
    ui::Click(w.Find("Formation2Button"));
    EXPECT_EQ(Formations().ActiveFormation.Get(), &second);
}

template <typename Piece> void ExpectCrewedBy(const Piece& piece, const Object& a, const Object& b) {
    EXPECT_TRUE((piece.CrewArtillerist.Get() == &a && piece.CrewGunner.Get() == &b) ||
                (piece.CrewArtillerist.Get() == &b && piece.CrewGunner.Get() == &a));
    for (const Object* man : {&a, &b}) {
        const SoldierAI& brain = *man->GetComponent<SoldierAI>();
        EXPECT_TRUE(brain.CannonCrewPos == piece.CrewPosArtillerist || brain.CannonCrewPos == piece.CrewPosGunner);
        EXPECT_EQ(man->GetComponent<SoldierMotor>()->Opmode, 4) << "on his way to his post";
    }
}

// Two men of his side come up while he stands at a piece of his side; its near panel's crew order
// puts both on its crew posts.
TEST(MachineButtons, TheCrewOrderPutsTwoMenNearHimOnThePieceHeStandsAt) {
    struct Case {
        const char* Piece;
        const char* Button;
    };
    for (const Case& c : {Case{"FinnishFieldGun", "CannonCrewButton"}, Case{"FinnishRocketBattery", "RocketCrewButton"},
                          Case{"FinnishMachineGun", "GatlingGunCrewButton"}}) {
        SCOPED_TRACE(c.Piece);
        TestWorld w = SettledGameMain(false);
        StandBehind(w, c.Piece);
        Object& a = ManWalksUp(w, {-4.f, 0.f, -2.f});
        Object& b = ManWalksUp(w, {-4.f, 0.f, 2.f});
        ASSERT_TRUE(Shown(w, c.Button));
        ui::Click(w.Find(c.Button));
        Object& piece = w.Find(c.Piece);
        if (auto* gun = piece.GetComponent<CannonControl>()) ExpectCrewedBy(*gun, a, b);
        else if (auto* battery = piece.GetComponent<RocketControl>()) ExpectCrewedBy(*battery, a, b);
        else ExpectCrewedBy(*piece.GetComponent<GatlingGunControl>(), a, b);
    }
}

// A Soviet player's men take the unmanned Finnish rocket battery over for his side.
TEST(MachineButtons, AnUnmannedEnemyPieceIsTakenOverByTheCrewOrder) {
    TestWorld w = SettledGameMain(true);
    StandBehind(w, "FinnishRocketBattery");
    Object& a = ManWalksUp(w, {-4.f, 0.f, -2.f});
    Object& b = ManWalksUp(w, {-4.f, 0.f, 2.f});
    ui::Click(w.Find("RocketCrewButton"));
    const RocketControl& battery = *w.Find("FinnishRocketBattery").GetComponent<RocketControl>();
    ExpectCrewedBy(battery, a, b);
    EXPECT_EQ(battery.Faction, 2);
}

TEST(MachineButtons, MoveOnTheMachineGunsPanelSetsItMoving) {
    TestWorld w = SettledGameMain(true);
    StandBehind(w, "FinnishMachineGun");
    ASSERT_TRUE(Shown(w, "MoveGatlingGunButton"));
    ui::Click(w.Find("MoveGatlingGunButton"));
    EXPECT_TRUE(w.Find("FinnishMachineGun").GetComponent<GatlingGunControl>()->PlayerMoving);
}

TEST(HudPages, TheSkillsButtonOpensAndShutsTheSkillsPage) {
    TestWorld w = SettledGameMain(true);
    ASSERT_TRUE(Shown(w, "SkillsButton"));
    ui::Click(w.Find("SkillsButton"));
    EXPECT_TRUE(Shown(w, "SkillsUI"));
    ui::Click(w.Find("SkillsButton"));
    EXPECT_FALSE(Shown(w, "SkillsUI"));
}

} // namespace
