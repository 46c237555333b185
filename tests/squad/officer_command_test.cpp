// An officer's command brain on open ground: whom he takes under command, the advance he orders,
// the stronghold he chooses, the support mark and flare, and the end of it all at his death.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "artillery/ArtilleryManager.h"
#include "front/StrongholdManager.h"
#include "front/WarManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "squad/OfficerAI.h"
#include "squad/OfficerCommandAI.h"
#include "support/TestWorld.h"

namespace {

// Places in these tests are written with y at 0, and On lifts them by this height, so a man asked
// for at {3, 0, 6} is put at y 2.
constexpr float Ground = 2.f;

// PlayerPos is static and outlives a scene, so it is set before each load and not left at whatever
// an earlier test gave it. The default seed gives each case the same start for its draws.
TestWorld Field(uint32_t seed = 1) {
    PlayerMotor::PlayerPos = Vector3(0.f, Ground, 0.f);
    return TestWorld::Load("tests/scenes/squad/officer_field.json", {.Seed = seed});
}

Vector3 On(Vector3 at) { return at + Vector3(0.f, Ground, 0.f); }

SoldierMotor& Body(Object& o) { return *o.GetComponent<SoldierMotor>(); }
OfficerAI& Brain(Object& o) { return *o.GetComponent<OfficerAI>(); }
// The motor and the brain are read from the officer's own object; the command brain is looked up
// through his children as well.
OfficerCommandAI& Command(Object& officer) { return *officer.GetComponentInChildren<OfficerCommandAI>(); }

// A kinematic body is not pushed about by forces, so the distances a test sets stay as written;
// Teleport can still move it. An object without a Rigidbody is left as it is.
void Hold(Object& o) {
    if (Rigidbody* rb = o.GetComponent<Rigidbody>()) rb->IsKinematic = true;
}

// A commanding officer who stays where he is put, and does not go to fight on his own account.
Object& Commander(TestWorld& w, const char* kind = "OfficerCommandRUS", Vector3 at = {0.f, 0.f, 0.f}) {
    Object& o = w.Spawn(kind, On(at));
    Hold(o);
    Brain(o).Defender = true;
    return o;
}

// A man standing still; Soviet unless retagged.
Object& Man(TestWorld& w, Vector3 at, const char* tag = "SoldierN") {
    Object& o = w.PutIntoPlay("Man", On(at), Quaternion(1.f, 0.f, 0.f, 0.f), [&](Object& m) { m.Tag = tag; });
    Hold(o);
    return o;
}

// The men stand in a row 1.5 m apart and 6 m north of the origin: five get x from -3 to 3 and a
// sixth gets 4.5. The farthest of the six is then about 7.5 m from an officer at the origin, well
// inside his 15 m.
std::vector<Object*> Squad(TestWorld& w, int men) {
    std::vector<Object*> squad;
    for (int i = 0; i < men; ++i) squad.push_back(&Man(w, {static_cast<float>(i) * 1.5f - 3.f, 0.f, 6.f}));
    return squad;
}

// An enemy stronghold of sector 1 (side 1's, which a Soviet officer attacks) at a place.
Object& EnemyStronghold(TestWorld& w, Vector3 at) {
    Object& point = w.PutIntoPlay("Objective", On(at));
    StrongholdManager::Instance->ConfederateStrongholdsSector1.emplace_back(&point);
    return point;
}

// Compares by identity, so two men of the same kind are never taken for each other, and a
// reference whose object is gone matches nobody.
bool Listed(const std::vector<ObjectRef>& list, const Object& o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &o; });
}

} // namespace

TEST(OfficerCommand, FiveLivingMenAdvanceOnNearlyEveryPassFourOrADeadFifthNever) {
    struct Case {
        const char* What;
        int Men;
        bool FifthKilled;
        int AtLeast, AtMost;                   // passes of 200 that send them
    };
    // The advance hangs on a draw, so five men get a range, 190 to 200 passes, while four men or a
    // dead fifth must give exactly none.
    for (const Case& c : {Case{"four men", 4, false, 0, 0}, Case{"five men", 5, false, 190, 200},
                          Case{"five men, one killed once taken", 5, true, 0, 0}}) {
        TestWorld w = Field();
        Object& officer = Commander(w);
        EnemyStronghold(w, {0.f, 0.f, 200.f});
        std::vector<Object*> squad = Squad(w, c.Men);
        w.Seconds(2.5);                        // half-way to the first pass, which takes them
        // Now 7.5 s in: the pass at 5 s has run and the next is due at 10 s. Every later step of 5
        // s also ends midway between two passes, so each turn of the loop below holds exactly one.
        w.Seconds(5);
        // Four men are taken under command just as five are; what they lack is the number to be
        // sent. The assert also keeps a squad that was never taken from passing as one that was
        // never sent.
        ASSERT_EQ(Command(officer).SoldiersUnderCommand.size(), static_cast<std::size_t>(c.Men)) << c.What;
        if (c.FifthKilled) {
            Body(*squad.back()).SoldierDeath();
            squad.pop_back();                  // his corpse is cleared away in time
        }
        int sent = 0;
        for (int pass = 0; pass < 200; ++pass) {
            w.Seconds(5);
            if (Body(*squad.front()).Opmode == 3) ++sent;
            // Opmode 3 is the advance and would still be set at the next look, so one order would
            // count for all later passes. Putting the men back to 0 makes each 3 that is seen a
            // new order.
            for (Object* man : squad) Body(*man).Opmode0();
        }
        EXPECT_GE(sent, c.AtLeast) << c.What;
        EXPECT_LE(sent, c.AtMost) << c.What;
        // Only the case that sends men has an advance whose goal can be compared; the man, the
        // officer and the command brain must then share one objective.
        if (sent > 0) {
            EXPECT_EQ(Body(*squad.front()).CommandObjective.Get(), Command(officer).CommandObjective.Get());
            EXPECT_EQ(Body(officer).CommandObjective.Get(), Command(officer).CommandObjective.Get()) << "he leads them";
        }
    }
}

TEST(OfficerCommand, HeTakesOnlyFreeLivingMenOfHisSideAndLeadsOnlyThoseWithin15m) {
    TestWorld w = Field();
    Object& officer = Commander(w);
    // This second officer stands 100 m off, so he can own a man near the first without competing
    // for the rest of the squad.
    Object& other = Commander(w, "OfficerCommandRUS", {0.f, 0.f, -100.f});
    EnemyStronghold(w, {0.f, 0.f, 200.f});
    std::vector<Object*> squad = Squad(w, 5);
    Object& takenAlready = Man(w, {4.f, 0.f, 4.f});
    // The bond is set before the first pass at 5 s, as are the death, the high rank and the other
    // side's tag below, so that pass meets all four men in the state that should rule them out.
    Body(takenAlready).commandingOfficer = &other;
    Object& dead = Man(w, {-4.f, 0.f, 4.f});
    Body(dead).SoldierDeath();
    Object& general = Man(w, {4.f, 0.f, -4.f});
    Body(general).HighRankOfficer = true;
    Object& finn = Man(w, {-4.f, 0.f, -4.f}, "SoldierS");
    w.Seconds(5.5);
    OfficerCommandAI& command = Command(officer);
    // With exactly five entries and each of the five squad men found in the list, none of the four
    // others can be in it.
    ASSERT_EQ(command.SoldiersUnderCommand.size(), 5u);
    for (Object* man : squad) {
        EXPECT_TRUE(Listed(command.SoldiersUnderCommand, *man));
        EXPECT_EQ(Body(*man).commandingOfficer.Get(), &officer) << "bound to him";
    }
    EXPECT_EQ(Body(takenAlready).commandingOfficer.Get(), &other) << "a man stays his first officer's";
    EXPECT_EQ(Body(officer).commandingOfficer.Get(), &command.GetObject()) << "he is his own";

    // One walks off 20 m; the next order leaves him where he is.
    Object& strayed = *squad.back();
    strayed.GetComponent<Rigidbody>()->Teleport(On({0.f, 0.f, 26.f}), Quaternion(1.f, 0.f, 0.f, 0.f));
    // An advance may fail to be drawn on a pass, so up to five are allowed, stopping once the
    // front man is sent. The strayed man is now 26 m from the officer. Only four are in reach, yet
    // the order still comes: the five it needs are counted over his command, not over the men near
    // him.
    for (int pass = 0; pass < 5 && Body(*squad.front()).Opmode != 3; ++pass) w.Seconds(5);
    for (std::size_t i = 0; i + 1 < squad.size(); ++i) EXPECT_EQ(Body(*squad[i]).Opmode, 3);
    EXPECT_NE(Body(strayed).Opmode, 3) << "past 15 m he stays";
    for (Object* left : {&dead, &general, &finn}) EXPECT_NE(Body(*left).Opmode, 3);
}

TEST(OfficerCommand, TheNearestEnemyStrongholdWithin250mBecomesHisObjectiveAndStaysWhenHeWalksOff) {
    struct Case {
        const char* What;
        float At;
        int Sector;
        bool Chosen;
    };
    // The first two cases stand 1 m either side of the 250 m limit. The third is within range, but
    // in sector 5 he takes no objective at all.
    for (const Case& c : {Case{"249 m away", 249.f, 1, true}, Case{"251 m away", 251.f, 1, false},
                          Case{"249 m away in sector 5", 249.f, 5, false}}) {
        TestWorld w = Field();
        WarManager::Instance->ActiveSector = c.Sector;
        // Every case also lists a sector 5 stronghold at the same place. In the third case
        // strongholds of both sectors are therefore within range, and the empty objective cannot
        // come from an empty list.
        StrongholdManager::Instance->ConfederateStrongholdsSector5.emplace_back(&w.PutIntoPlay("Objective", On({0.f, 0.f, c.At})));
        Object& officer = Commander(w);
        // Listed ahead of the one under test and out of range, so taking simply the first entry
        // would give the wrong answer.
        EnemyStronghold(w, {0.f, 0.f, 400.f});
        Object& point = EnemyStronghold(w, {0.f, 0.f, c.At});
        w.Seconds(5.5);
        OfficerCommandAI& command = Command(officer);
        EXPECT_EQ(command.CommandObjective.Get() == &point, c.Chosen) << c.What;
        if (!c.Chosen) {
            EXPECT_FALSE(command.CommandObjective) << c.What;
            continue;
        }
        // He is now 300 + 249 = 549 m from the stronghold, and the pass at 10 s finds nothing
        // within 250 m. Such a pass must leave the objective alone and not clear it.
        officer.GetComponent<Rigidbody>()->Teleport(On({0.f, 0.f, -300.f}), Quaternion(1.f, 0.f, 0.f, 0.f));
        w.Seconds(5);
        EXPECT_EQ(command.CommandObjective.Get(), &point) << "out of range, the old objective stands";
    }
}

TEST(OfficerCommand, FiveEnemiesInSightMarkTheMiddleOfTheFirstFourForHisSidesGunsUnderHisFlare) {
    struct Case {
        const char* Kind;
        int Enemies;
        bool OneGone;                          // a sixth, listed first, gone before the look
        bool Marked;
    };
    for (const Case& c : {Case{"OfficerCommandRUS", 5, false, true}, Case{"OfficerCommandFIN", 5, false, true},
                          Case{"OfficerCommandRUS", 5, true, true}, Case{"OfficerCommandRUS", 3, false, false}}) {
        TestWorld w = Field();
        const bool soviet = std::string(c.Kind) == "OfficerCommandRUS";
        Object& officer = Commander(w, c.Kind);
        OfficerAI& brain = Brain(officer);
        brain.SoldierDetect = {};              // his sight is the list below, in this order
        w.PutIntoPlay("Wall", On({0.f, 0.f, 20.f}));   // out of his line of fire
        const char* enemyTag = soviet ? "SoldierS" : "SoldierN";
        std::vector<ObjectRef> targets;
        Object* gone = nullptr;
        if (c.OneGone) {
            gone = &Man(w, {-40.f, 0.f, 40.f}, enemyTag);
            targets.emplace_back(gone);
        }
        // The first four average (-6 - 3 + 0 + 3) / 4 = -1.5, the x expected below. With the fifth
        // man the mean would be 9 / 5 = 1.8, far outside the 0.3 m allowed, so the order of the
        // list matters.
        const float xs[] = {-6.f, -3.f, 0.f, 3.f, 15.f};
        for (int i = 0; i < c.Enemies; ++i) targets.emplace_back(&Man(w, {xs[i], 0.f, 40.f}, enemyTag));
        brain.Targets = targets;
        // Killed only after Targets was filled, so the list still begins with an entry whose man
        // is gone. Counting his place at x -40 among the four would drag the middle to -12.25.
        if (gone) w.Kill(*gone);
        ArtilleryManager& artillery = *ArtilleryManager::Instance;
        // References and not copies, so the loop further down sees the manager's flag change while
        // the world runs.
        const bool& live = soviet ? artillery.MarkPosActiveRUS : artillery.MarkPosActiveFIN;
        const Vector3& mark = soviet ? artillery.MarkPosRUS : artillery.MarkPosFIN;
        OfficerCommandAI& command = Command(officer);
        w.Seconds(5.5);
        EXPECT_TRUE(command.ArtilleryAirSupportCooldown) << c.Kind << " " << c.Enemies << ": the look is made";
        if (!c.Marked) {
            EXPECT_FALSE(live);
            EXPECT_FALSE(command.SignalFlare);
            // This comes to 64 s, one second short of a minute after the look at 5 s. The cooldown
            // runs even though that look marked nothing.
            w.Seconds(58.5);
            EXPECT_TRUE(command.ArtilleryAirSupportCooldown) << "no second look within the minute";
            continue;
        }
        ASSERT_TRUE(live) << c.Kind;
        EXPECT_LT(glm::distance(mark, On({-1.5f, 0.f, 40.f})), 0.3f)
            << c.Kind << ": the middle of the first four living, the last one seen left out";
        ASSERT_TRUE(command.SignalFlare);
        EXPECT_EQ(command.SignalFlare->Name, soviet ? "ArtillerySupportFlareRUS" : "ArtillerySupportFlareFIN");
        EXPECT_LT(glm::distance(command.SignalFlare->GetTransform().Position(), mark), 0.01f);
        Object* firstFlare = command.SignalFlare.Get();

        // Made at the pass 5 s in; seen from half a second later.
        const double seen = w->Now();
        while (live && w->Now() < seen + 40.0) w.Frames(1);
        const double lapsed = w->Now() - seen;
        EXPECT_GE(lapsed, 19.4) << "the mark lives 20 to 30 s";
        EXPECT_LE(lapsed, 30.0);
        // Whatever time the mark took to lapse, this brings the clock to 63.5 s, still inside the
        // minute that began at 5 s. The 7 s further on pass its end at 65 s and leave time for a
        // new look.
        w.Seconds(58.0 - lapsed);
        EXPECT_EQ(command.SignalFlare.Get(), firstFlare) << "no new look within the minute";
        EXPECT_FALSE(live);
        w.Seconds(7);
        EXPECT_TRUE(live) << "a minute on he marks them again";
    }
}

TEST(OfficerCommand, HisDeathEndsHisCommand) {
    TestWorld w = Field();
    Object& officer = Commander(w);
    EnemyStronghold(w, {0.f, 0.f, 200.f});
    std::vector<Object*> squad = Squad(w, 6);
    w.Seconds(6);
    ASSERT_EQ(Command(officer).SoldiersUnderCommand.size(), 6u);
    // Clears any advance he ordered while alive, so an Opmode of 3 after the 30 s, time for six
    // passes, could only come from the dead man's command.
    for (Object* man : squad) Body(*man).Opmode0();
    Body(officer).SoldierDeath();
    w.Seconds(30);
    for (Object* man : squad) EXPECT_NE(Body(*man).Opmode, 3) << "a dead officer sends no one";
}
