// The crews ships carry: small craft are crewed as the scene starts, the others when the player
// first boards them, by kind and side; every crewman is a rifleman of a side, on deck, parented to
// the ship and flagged as naval crew and sailor; the ironclad's gunners go to their posts.
#include <gtest/gtest.h>

#include <string>

#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladCrew.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace {

TEST(Crews, EachKindAndSideGetsItsCrewOnceAndOnlyFromPlacesItHas) {
    struct Case {
        const char* Ship;
        bool AtStart;                  // small craft; the others at the first boarding
        std::size_t Men;
        const char* Tag;               // SoldierS the Finnish side's, SoldierN the Soviet side's
        bool AtTheirPosts;
    };
    const Case cases[] = {
        {"Flagship", false, 22, "SoldierN", false},
        {"SteamerFIN", false, 24, "SoldierS", false},
        {"Ironclad", false, 16, "SoldierS", true},
        {"GunboatFIN", true, 2, "SoldierS", false},
        {"TorpedoRUS", true, 2, "SoldierN", false},
        {"TorpedoFIN", true, 1, "SoldierS", false},
        {"SchoonerFIN", true, 0, "", false},
        {"Transport", false, 8, "SoldierN", false},
        {"ShortHanded", false, 0, "", false},    // no gunners' places: nobody stands in the sea
    };
    TestWorld w = TestWorld::Load("tests/scenes/naval/crews.json");
    w.Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ship);
        IroncladControl& ship = *w.Find(c.Ship).GetComponent<IroncladControl>();
        EXPECT_EQ(ship.CrewIsSpawned, c.AtStart);
        if (!c.AtStart) {
            EXPECT_TRUE(ship.Crew.empty()) << "no crew before he boards her";
            ship.RefIroncladCrew->CrewSetup();
        }
        ASSERT_EQ(ship.Crew.size(), c.Men);
        for (const ObjectRef& man : ship.Crew) {
            ASSERT_TRUE(man);
            EXPECT_EQ(man->Tag, c.Tag);
            EXPECT_TRUE(man->GetTransform().IsChildOf(ship.GetObject()));
            EXPECT_TRUE(man->GetComponent<SoldierCTRL>()->NavalCrew);
            EXPECT_TRUE(man->GetComponent<SoldierMotor>()->Sailor);
            EXPECT_EQ(man->GetComponent<SoldierMotor>()->Opmode == 4, c.AtTheirPosts);
        }
    }
}

} // namespace
