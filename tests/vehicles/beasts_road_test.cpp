// The land's beasts where a player meets them, reached from the first scene: the herd of donkeys,
// goats and a camel on the desert north-west of the nation layer's start place, and the wild
// beasts of the winter forest by the Soviet start place at the front, which flee him.
#include <gtest/gtest.h>

#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "vehicles/AnimalMotor.h"
#include "vehicles/CamelMotor.h"
#include "vehicles/DonkeyMotor.h"
#include "vehicles/GoatMotor.h"

namespace {

// The nearest shown beast of the kind to him, and how far it is.
template <typename Kind> Object* Nearest(TestWorld& w, float& distance) {
    Object* best = nullptr;
    distance = 1e9f;
    for (Object* o : w->Objects()) {
        if (!o->GetComponent<Kind>() || !o->ActiveInHierarchy()) continue;
        const float d = walk_to::Level(o->GetTransform().Position(), walk_to::PlayerAt());
        if (d < distance) {
            distance = d;
            best = o;
        }
    }
    return best;
}

TEST(BeastsRoad, NorthWestOfTheNationsStartPlaceHeWalksToAHerdOfDonkeysGoatsAndACamel) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    const Vector3 start = w.Find("HerdDonkey1").GetTransform().Position();
    // North beside the capital's road, past the gas station, then west over it to the herd's meadow.
    for (const Vector3 bend : {Vector3(-160.f, 2.f, 0.f), Vector3(-160.f, 2.f, 45.f), Vector3(-160.f, 2.f, 90.f),
                               Vector3(-195.f, 2.f, 125.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, bend, [&] { return walk_to::Level(walk_to::PlayerAt(), bend) < 5.f; }));
    float d = 0.f;
    const struct {
        const char* Kind;
        Object* (*Find)(TestWorld&, float&);
    } kinds[] = {{"donkey", &Nearest<DonkeyMotor>}, {"goat", &Nearest<GoatMotor>}, {"camel", &Nearest<CamelMotor>}};
    for (const auto& kind : kinds) {
        Object* beast = kind.Find(w, d);
        ASSERT_TRUE(beast) << kind.Kind;
        // A beast that has wandered to the meadow's far side is a few steps more.
        if (d >= 60.f) {
            const Vector3 at = beast->GetTransform().Position();
            ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return walk_to::Level(walk_to::PlayerAt(), at) < 40.f; }));
            ASSERT_TRUE(kind.Find(w, d)) << kind.Kind;
        }
        EXPECT_LT(d, 60.f) << "a " << kind.Kind << " grazes in sight";
    }
    EXPECT_GT(walk_to::Level(w.Find("HerdDonkey1").GetTransform().Position(), start), 0.5f) << "the herd wanders";
}

TEST(BeastsRoad, AtTheFrontAWildBeastHeWalksUpToFleesHim) {
    TestWorld w = TestWorld::Empty();
    ASSERT_NO_FATAL_FAILURE(WalkToTheFront(w, 1));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMain");
    float d = 0.f;
    Object* beast = Nearest<AnimalMotor>(w, d);
    ASSERT_TRUE(beast);
    EXPECT_LT(d, 60.f) << "it roams by his start place";
    const AnimalMotor& motor = *beast->GetComponent<AnimalMotor>();
    const Object& target = *beast;
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, target.GetTransform().Position(), [&] { return motor.Opmode == 1; }));
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), target.GetTransform().Position()), 17.f) << "his coming within 15 m started it";
    // At its next cycle, at most 4 s on, it bolts at its flight's pace, about 3 m/s, for the 8 s
    // or more its fright lasts; it turns as it runs, so its path is measured, not how far it got.
    Vector3 last = target.GetTransform().Position();
    float path = 0.f;
    for (int i = 0; i < 40; ++i) {
        w.Seconds(0.25);
        path += walk_to::Level(target.GetTransform().Position(), last);
        last = target.GetTransform().Position();
    }
    EXPECT_GT(path, 10.f) << "it ran off";
}

} // namespace
