// The squad into guns and machines by the panels' own buttons: the near panels' crew order at the
// gun line, the gunship cockpit's soldiers in and out, and boarding a ship that has crew aboard.
#include <gtest/gtest.h>

#include <vector>

#include "air/AirplaneControl.h"
#include "air/airfield.h"
#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/MortarControl.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/squad_near.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladCrew.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

// A button also counts as hidden when a panel above it is switched off, not just when it is off
// itself.
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// The frame after the click lets the panels and men react before the test looks at them.
void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

int Opmode(const Object& man) { return man.GetComponent<SoldierMotor>()->Opmode; }

TEST(Manning, TheCrewOrderSendsTheFirstTwoNearToTheEmptyPostsGunnerFirstAndTurnsThePiece) {
    // Both gunner values put the same plain object in the gunner's place. Whose side he is on
    // follows from the player's side and the piece, not from the object.
    enum class Crew { None, OurGunner, EnemyGunner };
    struct Case {
        const char* Name;
        bool Soviet;
        const char* Piece;
        const char* Button;
        int Near;
        Crew Before;
        // who went where: -1 nobody, else the index of the man near him
        int Gunner, Artillerist;
        int FactionAfter;
        // Read for field guns alone; the mortar row's value is not checked.
        bool TargetsEmptied;
        float XpGained;
    };
    // The rows fix the rule from its edges: one man near is not enough to send anybody, a gunner
    // in place leaves the artillerist's post to the first man, and an enemy piece with a gunner
    // stays as it is. An abandoned enemy piece changes hands even with nobody near, here from the
    // Finnish side to 2, and that alone earns the 40 points.
    const Case cases[] = {
        {"one near a friendly field gun", false, "FinnishFieldGun", "CannonCrewButton", 1, Crew::None, -1, -1, 1, true, 0.f},
        {"two near, a gunner in place", false, "FinnishFieldGun", "CannonCrewButton", 2, Crew::OurGunner, -1, 0, 1, true, 0.f},
        {"two near an empty friendly gun", false, "FinnishFieldGun", "CannonCrewButton", 2, Crew::None, 0, 1, 1, true, 0.f},
        {"an abandoned enemy mortar, nobody near", true, "FinnishMortar", "MortarCrewButton", 0, Crew::None, -1, -1, 2, false, 40.f},
        {"an enemy field gun with its gunner left", true, "FinnishFieldGun", "CannonCrewButton", 2, Crew::EnemyGunner, -1, -1, 1, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterGameMain([&](GameManager& gm) { gm.UnionFaction = c.Soviet; });
        w.Seconds(1);
        StandBehind(w, c.Piece);
        std::vector<Object*> men;
        // The men walk up one after another, at -2 and then 2 along the last axis, and their index
        // here is what the Gunner and Artillerist columns refer to.
        for (int i = 0; i < c.Near; ++i) men.push_back(&ManWalksUp(w, {-4.f, 0.f, -2.f + 4.f * i}));
        Object& piece = w.Find(c.Piece);
        Object& gunner = w->CreateObject("GunnerInPlace");
        CannonControl* gun = piece.GetComponent<CannonControl>();
        MortarControl* mortar = piece.GetComponent<MortarControl>();
        // These are references to the piece's own fields, whichever kind it is. Filling one below
        // mans the real piece before the tap, and reading it afterwards shows what the order
        // changed.
        ObjectRef& crewGunner = gun ? gun->CrewGunner : mortar->CrewGunner;
        ObjectRef& crewArtillerist = gun ? gun->CrewArtillerist : mortar->CrewArtillerist;
        if (c.Before != Crew::None) crewGunner = &gunner;
        Object& seen = w->CreateObject("SeenBefore");
        // One target is planted beforehand so that an emptied list can be told from one that was
        // empty from the start.
        if (gun) gun->FromCannonAI->Targets.emplace_back(&seen);
        const float xp = SkillManager::Instance->Xp;
        // The button must be there in every row, even with no man near or an enemy gunner in
        // place, so an order that does nothing is the order's own decision and not a missing
        // button.
        ASSERT_TRUE(Shown(w, c.Button));

        Tap(w, c.Button);

        // Three outcomes are possible: the man sent, the gunner who was already there, or nobody.
        EXPECT_EQ(crewGunner.Get(), c.Gunner >= 0 ? men[c.Gunner] : c.Before != Crew::None ? &gunner : nullptr);
        EXPECT_EQ(crewArtillerist.Get(), c.Artillerist < 0 ? nullptr : men[c.Artillerist]);
        for (int i = 0; i < c.Near; ++i) {
            const bool sent = i == c.Gunner || i == c.Artillerist;
            // Mode 4 marks a man sent to a post. The comparison works both ways, so a man who was
            // not chosen must not be in it either.
            EXPECT_EQ(Opmode(*men[i]) == 4, sent) << "man " << i;
            if (!sent) continue;
            const Object* post = (i == c.Gunner ? (gun ? gun->CrewPosGunner : mortar->CrewPosGunner)
                                                : (gun ? gun->CrewPosArtillerist : mortar->CrewPosArtillerist)).Get();
            // Being named in the crew is not enough: the man's own AI must hold the matching post
            // of this piece as the place to go.
            EXPECT_EQ(men[i]->GetComponent<SoldierAI>()->CannonCrewPos.Get(), post) << "man " << i;
        }
        EXPECT_EQ(gun ? gun->Faction : mortar->Faction, c.FactionAfter);
        if (gun) {
            EXPECT_EQ(gun->FromCannonAI->Targets.empty(), c.TargetsEmptied);
        }
        EXPECT_FLOAT_EQ(SkillManager::Instance->Xp - xp, c.XpGained);
    }
}

// He boards the parked gunship; a man of his side walks up and is taken in by the soldiers-in
// button. Hovering at 30 m, the soldiers-out button lets out its two counted passengers, then him,
// each within 2 m of it and under a parachute; a fourth tap finds it empty and hides the button.
TEST(GunshipPassengers, TheCountedOnesComeOutFirstThenThePickedUpOneEachUnderAParachute) {
    TestWorld w = TestWorld::Load("tests/scenes/squad/gunship.json");
    Aircraft hind = Plane(w.Find("ParkedHind"));
    const Transform& at = hind.Body.GetTransform();
    // He is put 6 m to the left of the aircraft and half a metre above its origin, turned the same
    // way as it.
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() - 6.f * at.Right() + Vector3(0.f, 0.5f, 0.f), at.Rotation());
    w.Seconds(2.1);
    ASSERT_TRUE(Shown(w, "BoardAirplaneButton"));
    Tap(w, "BoardAirplaneButton");
    ASSERT_TRUE(PlayerMotor::Instance->Flying);
    EXPECT_TRUE(Shown(w, "AirplaneSoldiersOutButton")) << "it carries two";

    Object& rifleman = w.Spawn("SoldierN", at.Position() + 5.f * at.Right());
    w.Frames(2);
    ASSERT_FALSE(SoldierManager::Instance->SoldiersNear.empty());
    Tap(w, "AirplaneSoldiersInButton");
    ASSERT_EQ(hind.Control.SoldiersPickedUp.size(), 1u);
    // Picking him up switches the man off and keeps his object, which is why the third tap below
    // can expect this same rifleman back.
    EXPECT_FALSE(rifleman.ActiveSelf());
    EXPECT_TRUE(SoldierManager::Instance->SoldiersNear.empty());

    std::vector<Object*> out;
    // Three taps empty the aircraft: two for the counted passengers and one for the man picked up.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The aircraft is set back to the same point and stopped before each tap. Otherwise it
        // could drift or fall between rounds, and the distances measured from that fixed point
        // would mean nothing.
        hind.Motor.PlaneRigidbody->Teleport({-20.f, 30.f, 20.f}, Math::Euler({0.f, 0.f, 0.f}));
        hind.Motor.PlaneRigidbody->SetVelocity(Vector3(0.f));
        Tap(w, "AirplaneSoldiersOutButton");
        // The counted passengers have no object until they are let out, so the first two are found
        // through the manager's latest soldier. The third is the rifleman himself.
        Object* man = i < 2 ? SoldierManager::Instance->Soldier.Get() : &rifleman;
        ASSERT_NE(man, nullptr);
        out.push_back(man);
        EXPECT_TRUE(man->ActiveSelf());
        const Vector3 d = man->GetTransform().Position() - Vector3(-20.f, 30.f, 20.f);
        // The extra centimetre leaves room for rounding and for movement during the frame of the
        // tap. Height is not checked.
        EXPECT_LE(std::abs(d.x), 2.01f);
        EXPECT_LE(std::abs(d.z), 2.01f);
        const Object* chute = man->GetComponent<SoldierMotor>()->Parachute.Get();
        ASSERT_NE(chute, nullptr);
        EXPECT_EQ(chute->GetTransform().Parent(), man);
        EXPECT_EQ(SoldierManager::Instance->Parachute.Get(), chute);
    }
    EXPECT_NE(out[0], out[1]) << "two made from the templates";
    EXPECT_EQ(hind.Control.SoldiersSimulated, 0);
    // The rifleman is not added to this list, which holds the two made on the way out.
    EXPECT_EQ(hind.Control.SoldiersSpawned.size(), 2u);
    EXPECT_TRUE(hind.Control.SoldiersPickedUp.empty());
    EXPECT_FALSE(Shown(w, "AirplaneSoldiersOutButton")) << "nobody is left aboard";
}

// A ship that may carry four has two aboard already: of his four followers the first two take
// deck posts 2 and 3 and the others stay ashore.
TEST(ShipBoarding, FollowersFillTheDeckPostsAfterThoseTakenUpToTheLimit) {
    TestWorld w = TestWorld::Load("tests/scenes/naval/harbour.json");
    w.Seconds(0.5);
    IroncladControl& volkhov = *w.Find("Volkhov").GetComponent<IroncladControl>();
    volkhov.MaxCrewBoarded = 4;
    Object& first = w.Spawn("SoldierN", volkhov.GetTransform().Position());
    Object& second = w.Spawn("SoldierN", volkhov.GetTransform().Position());
    // The two are entered in the crew list directly, without the panel, so that boarding starts
    // from a half-filled ship. They take indexes 0 and 1, leaving 4 - 2 = 2 places.
    volkhov.CrewBoarded = {&first, &second};
    std::vector<Object*> men;
    for (int i = 0; i < 4; ++i) men.push_back(&w.Spawn("SoldierN", {-3.f + 2.f * i, 0.f, -4.f}));
    w.Frames(2);
    Tap(w, "FollowButton");
    ASSERT_EQ(SoldierManager::Instance->SoldiersFollowing.size(), 4u);
    // Pushing the stick up for two seconds walks him towards the ship, near enough for its
    // boarding button to show.
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, 2.0);
    w.Seconds(1.2);
    ASSERT_TRUE(Shown(w, "BoardShipButton"));

    Tap(w, "BoardShipButton");

    ASSERT_EQ(volkhov.CrewBoarded.size(), 4u);
    const IroncladCrew& posts = *volkhov.RefIroncladCrew;
    for (int i = 0; i < 2; ++i) {
        // A man's place in the crew list is also the number of his deck post: the first follower
        // becomes entry 2 and stands at post 2. He is made a child of the ship, so he moves with
        // it.
        EXPECT_EQ(volkhov.CrewBoarded[2 + i].Get(), men[i]);
        EXPECT_EQ(men[i]->GetTransform().Parent(), &volkhov.GetObject());
        EXPECT_LT(glm::distance(men[i]->GetTransform().Position(), posts.SoldierPositions[2 + i]->GetTransform().Position()), 0.3f);
    }
    for (int i = 2; i < 4; ++i) EXPECT_EQ(men[i]->GetTransform().Parent(), nullptr) << "ashore";
    // The list is emptied for all four, so the two left ashore no longer follow him either.
    EXPECT_TRUE(SoldierManager::Instance->SoldiersFollowing.empty());
}

} // namespace
