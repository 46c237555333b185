// Each object's own dice: what one object draws must not depend on who else is in the scene.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RandomStreams.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

class DiceRoller : public Component {
public:
    std::vector<float> Draws;
    void OnFrame() override { Draws.push_back(Random::Value()); }
    static void Describe(TypeInfo<DiceRoller>&) {}
};

// Makes two awake copies of its source at start, and keeps them for the test to read.
class DiceMaker : public Component {
public:
    ObjectRef Source;
    std::vector<Object*> Made;
    void OnStart() override {
        for (int i = 0; i < 2; ++i) {
            Object* copy = Instantiate(*Source.Get(), Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
            copy->SetActive(true);
            Made.push_back(copy);
        }
    }
    static void Describe(TypeInfo<DiceMaker>& t) { t.Field("Source", &DiceMaker::Source); }
};

const bool Registered = (TypeRegistry::Of<DiceRoller>(), TypeRegistry::Of<DiceMaker>(), true);

struct Rolls {
    std::vector<float> FirstDie, SecondDie, FirstCopy, SecondCopy;
};

std::vector<float> DrawsOf(Object& o) { return o.GetComponent<DiceRoller>()->Draws; }

Rolls Roll(const char* fixture, uint32_t seed) {
    TestWorld w = TestWorld::Load(fixture, {.Seed = seed});
    w.Frames(10);
    Rolls r;
    std::vector<Object*> dice;
    for (const auto& o : w->Objects())
        if (o->Name == "Die") dice.push_back(o);
    EXPECT_EQ(dice.size(), 2u);
    if (dice.size() == 2) {
        r.FirstDie = DrawsOf(*dice[0]);
        r.SecondDie = DrawsOf(*dice[1]);
    }
    auto& made = w.Find("Maker").GetComponent<DiceMaker>()->Made;
    r.FirstCopy = DrawsOf(*made.at(0));
    r.SecondCopy = DrawsOf(*made.at(1));
    return r;
}

TEST(RandomStreams, NewcomersAndAnotherMakerLeaveEveryonesDrawsAlone) {
    const Rolls before = Roll("tests/scenes/random/dice.json", 7);
    const Rolls after = Roll("tests/scenes/random/more/dice.json", 7);
    ASSERT_FALSE(before.FirstDie.empty());
    EXPECT_EQ(after.FirstDie, before.FirstDie);
    EXPECT_EQ(after.SecondDie, before.SecondDie);
    EXPECT_EQ(after.FirstCopy, before.FirstCopy);
    EXPECT_EQ(after.SecondCopy, before.SecondCopy);
}

TEST(RandomStreams, TwinsDrawApartAndASeedRepeatsTheRunWhileAnotherDoesNot) {
    const Rolls run = Roll("tests/scenes/random/dice.json", 7);
    EXPECT_NE(run.FirstDie, run.SecondDie) << "same-named siblings";
    EXPECT_NE(run.FirstCopy, run.SecondCopy) << "two copies by one maker";
    EXPECT_NE(run.FirstCopy, run.FirstDie);
    const Rolls again = Roll("tests/scenes/random/dice.json", 7);
    EXPECT_EQ(again.FirstDie, run.FirstDie);
    EXPECT_EQ(again.FirstCopy, run.FirstCopy);
    EXPECT_NE(Roll("tests/scenes/random/dice.json", 8).FirstDie, run.FirstDie);
}

} // namespace

namespace {

// A scope's draws after the first go straight to its stream: whatever changes the stream between
// two draws (a seeding, the one-stream switch, the object keyed anew, its stream forgotten) must
// reach the next draw as it reaches the first draw of a scope entered afresh.
struct StreamChange {
    const char* Name;
    void (*Change)(Object& o);
    bool Shared;           // the next draw is the shared stream's, not a scope's
};

// A draw in the object's scope, the change, and the next draw: in the same scope, or with the
// scope left before the change and entered again after it.
float DrawAfter(const StreamChange& c, bool sameScope) {
    TestWorld w = TestWorld::Load("tests/scenes/random/dice.json", {.Seed = 3});
    Object& o = w.Find("Maker");
    Random::Seed(3);
    std::optional<RandomStreams::Scope> scope(std::in_place, o);
    Random::Value();
    if (!sameScope) scope.reset();
    c.Change(o);
    if (!sameScope && !c.Shared) scope.emplace(o);
    const float next = Random::Value();
    scope.reset();
    RandomStreams::ShareOneStream(false);
    return next;
}

TEST(RandomStreams, WhatChangesTheStreamMidScopeReachesTheNextDraw) {
    using namespace RandomStreams;
    const StreamChange cases[] = {
        {"seeded", [](Object&) { Random::Seed(9); }, false},
        {"keyed anew", [](Object& o) { KeyLoaded({&o}, "elsewhere"); }, false},
        {"one stream on", [](Object&) { ShareOneStream(true); }, true},
        {"forgotten", [](Object& o) { Forget(o); }, true},
    };
    for (const StreamChange& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DrawAfter(c, true), DrawAfter(c, false));
    }
}

} // namespace
