// The campaign front in one sector: the registry's HUD counts and the fort panel, what a capture
// hands over, the planners' attacks as the player on either side lives them (orders, sheet,
// headlines, bugles, rewards), their plans that find nothing, map picks, the order sheet's dates and
// endings, and the stronghold keys of the campaign save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/CampManager.h"
#include "front/BunkerControl.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/OrdersManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "front/enter_front.h"
#include "frame/game_main.h"
#include "government/ArmyBarracksControl.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "nation/OilRefinery.h"
#include "naval/IroncladControl.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveManager.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/RebelCampControl.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadCheckpointControl.h"
#include "support/TestWorld.h"

namespace {

// The fixture starts in sector 2. By default the player is Soviet (side 2); passing false puts him
// on the Finnish side, which turns a Soviet attack plan into a defend order for him.
TestWorld EnterSector(bool playerSoviet = true) { return EnterFrontFixture("front.json", playerSoviet); }

// The component pointer is dereferenced unchecked, so the name must belong to an object that
// carries a StrongpointControl.
StrongpointControl& Point(TestWorld& w, std::string_view name) { return *w.Find(name).GetComponent<StrongpointControl>(); }

// Moves through the rigidbody and keeps the rotation. The object must have a Rigidbody, since the
// pointer is not checked.
void MoveTo(Object& o, Vector3 at) { o.GetComponent<Rigidbody>()->Teleport(at, o.GetTransform().Rotation()); }

// Into a point's sensor (the points stand on the ground, their sensors 30 m square), or out of it.
Vector3 Inside(TestWorld& w, std::string_view point, Vector3 offset = Vector3(0.f)) {
    // The offset is in world axes, on top of a 1 m lift. With a sensor 30 m square, an offset up
    // to 15 m along x or z stays inside: (0, 0, 5) is in, (0, 0, 60) is out.
    return w.Find(point).GetTransform().Position() + Vector3(0.f, 1.f, 0.f) + offset;
}

void WalkPlayerTo(TestWorld& w, Vector3 at) {
    MoveTo(w.Find("Player"), at);
    // The frames after the teleport let the sensors notice who came or went, so the caller can
    // check the result at once.
    w.Frames(2);
}

const Vector3 FarAway{0.f, 1.f, -500.f};

std::string TextOf(TestWorld& w, std::string_view name) { return w.Find(name).GetComponent<Text>()->Value; }

// A hidden panel reads as empty text whatever its Text still holds, so "" means that nothing is on
// screen, not that the string was cleared.
std::string Shown(TestWorld& w, std::string_view panel, std::string_view text) {
    return w.Find(panel).ActiveSelf() ? TextOf(w, text) : "";
}

std::string Headline(TestWorld& w) { return Shown(w, "QuickHeadlineTextDisplayUI", "QuickHeadlineTextDisplay"); }
std::string ColourLine(TestWorld& w) { return Shown(w, "QuickTextColorDisplayUI", "QuickTextColorDisplay"); }

// A bugle call sounds (the headline beside it tells which).
bool BugleSounds(TestWorld& w) { return w.Find("BugleCallSource").GetComponent<AudioSource>()->IsPlaying(); }

// Dereferences the singleton, so a world must have been entered first.
OrdersManager& Orders() { return *OrdersManager::Instance; }

// Lets time pass until the condition holds or the time is up; the seconds it took.
template <typename F> double Until(TestWorld& w, double limit, F done) {
    // The condition is tested before each 0.1 s step: one that already holds returns 0 and lets no
    // time pass. Running out of time is no failure here, it just returns about the limit, so the
    // caller has to assert on the outcome.
    double t = 0.0;
    for (; t < limit && !done(); t += 0.1) w.Seconds(0.1);
    return t;
}

// --- registry and panels ---------------------------------------------------------------------------

TEST(StrongholdRegistry, TheHudCountsShowTheActiveSectorsListsHalfASecondAfterStart) {
    TestWorld w = EnterSector();
    // 0.3 s lies before the half-second refresh and 0.6 s after it, so the placeholder "-" is seen
    // first and the counts next.
    w.Seconds(0.3);
    EXPECT_EQ(TextOf(w, "StrongholdCountCSA"), "-");
    w.Seconds(0.3);
    EXPECT_EQ(TextOf(w, "StrongholdCountCSA"), "4");
    EXPECT_EQ(TextOf(w, "StrongholdCountUSA"), "1");

    Point(w, "Summa").UnionControl();
    StrongholdManager::Instance->UpdateStrongholdCountUI();
    EXPECT_EQ(TextOf(w, "StrongholdCountCSA"), "4") << "a capture moves no point between the lists";
    // These sectors have no lists, so the refresh leaves the labels as they were: 4/1 from sector
    // 2 stays on screen.
    for (int sector : {0, 13, 124}) {
        WarManager::Instance->ActiveSector = sector;
        StrongholdManager::Instance->UpdateStrongholdCountUI();
        EXPECT_EQ(TextOf(w, "StrongholdCountCSA") + "/" + TextOf(w, "StrongholdCountUSA"), "4/1") << sector;
    }
    // Sector 1 has lists, one of them empty. The labels change again, and an empty list is written
    // as 0 instead of keeping the old text.
    WarManager::Instance->ActiveSector = 1;
    StrongholdManager::Instance->UpdateStrongholdCountUI();
    EXPECT_EQ(TextOf(w, "StrongholdCountCSA") + "/" + TextOf(w, "StrongholdCountUSA"), "1/0");
}

// The campaign save reads a point's index in the start list back in the sector's list.
TEST(StrongholdRegistry, TheBattleScenesStartListsHoldTheirSectorsListsInOrder) {
    TestWorld w = EnterGameMain();
    StrongholdManager& registry = *StrongholdManager::Instance;
    for (int sector : {1, 2, 3, 4, 5, 8, 9, 10})
        for (const bool soviet : {false, true}) {
            SCOPED_TRACE(std::to_string(sector) + (soviet ? " side 2" : " side 1"));
            // The vectors are compared element by element, so the same points in another order
            // fail too. That matters because the save stores an index: a reordered list would hand
            // over the wrong point on a resume.
            EXPECT_EQ(*registry.StartStrongholds(soviet, sector), *registry.Strongholds(soviet, sector));
        }
    // Two empty lists would also pass the loop above, so one list is checked against a real point.
    EXPECT_EQ(registry.ConfederateStrongholdsSector1, std::vector<ObjectRef>{&w.Find("Hill203")});
    EXPECT_EQ(registry.StartStrongholds(false, 6), nullptr) << "no start lists beyond the save's sectors";
}

TEST(StrongholdPanel, TheFortPanelNamesThePointAndCountsItsGarrisonWhileItIsShown) {
    TestWorld w = EnterSector();
    StrongpointControl& kolla = Point(w, "Kolla");
    kolla.Faction = 2;                                 // a Soviet fort: its panel opens on entry
    // Plain objects will do as soldiers here, as the panel counts the entries of the list: twelve
    // entries give the 12 in "12 / 32".
    for (int i = 0; i < 12; ++i) kolla.RefArmyBarracksControl->SoldierStationed.emplace_back(&w->CreateObject("Stationed"));
    WalkPlayerTo(w, Inside(w, "Kolla"));
    ASSERT_TRUE(w.Find("FortUI").ActiveSelf());
    EXPECT_EQ(TextOf(w, "FortName"), "Kolla");
    // The name is filled in on entry, but the garrison line comes from a timed refresh and is
    // still empty at this moment.
    EXPECT_EQ(TextOf(w, "Garrison"), "");
    w.Seconds(0.6);
    EXPECT_EQ(TextOf(w, "Garrison"), "Garrison: 12 / 32");
    EXPECT_FALSE(w.Find("TankBarracksUI").ActiveSelf()) << "a barracks is no armour base";
    ui::Click(w.Find("FortButton"));
    EXPECT_TRUE(w.Find("FortManageUI").ActiveSelf()) << "the fort's orders open";
    ui::Click(w.Find("FortButton"));
    EXPECT_FALSE(w.Find("FortManageUI").ActiveSelf());

    // At a fort without a base the line keeps what it said.
    WalkPlayerTo(w, FarAway);
    Point(w, "Lemetti").Faction = 2;
    WalkPlayerTo(w, Inside(w, "Lemetti"));
    // Kolla's line had come within 0.6 s, so 1.1 s is long enough for a refresh to have replaced
    // the text if this fort gave it one.
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "FortName"), "Lemetti");
    EXPECT_EQ(TextOf(w, "Garrison"), "Garrison: 12 / 32");
    WalkPlayerTo(w, FarAway);
    EXPECT_FALSE(w.Find("FortUI").ActiveSelf());
}

TEST(StrongholdPanel, EnteringACampMakesItTheActiveCampAndOpensTheCampPanel) {
    TestWorld w = EnterSector();
    WalkPlayerTo(w, Inside(w, "Camp"));
    EXPECT_EQ(CampManager::Instance->ActiveCamp.Get(), &w.Find("Camp"));
    EXPECT_TRUE(w.Find("CampUI").ActiveSelf());
    EXPECT_EQ(StrongholdManager::Instance->ActiveStronghold.Get(), nullptr) << "a camp is no active stronghold";
    WalkPlayerTo(w, FarAway);
    EXPECT_FALSE(w.Find("CampUI").ActiveSelf());
    EXPECT_EQ(CampManager::Instance->ActiveCamp.Get(), &w.Find("Camp")) << "kept after he leaves";
}

// --- what a capture hands over -------------------------------------------------------------------

TEST(StrongpointCapture, TheBunkersFollowTheirPointAndSide1sOccupantsAreSentOut) {
    TestWorld w = EnterSector();
    StrongpointControl& kolla = Point(w, "Kolla");
    BunkerControl& bunker = *w.Find("KollaBunker").GetComponent<BunkerControl>();
    // Both occupants stand 30 m from the bunker and are put in its list by hand. They must not
    // count as side 1 at Kolla, or the two Russians would face two defenders and the point would
    // not fall.
    Object& first = w.Spawn("SoldierS", Inside(w, "KollaBunker", Vector3(0.f, 0.f, -30.f)));
    Object& second = w.Spawn("SoldierS", Inside(w, "KollaBunker", Vector3(2.f, 0.f, -30.f)));
    bunker.SoldiersInBunkers = {&first, &second};
    // Copied by value before the capture, so that a later move can be measured against it.
    const Vector3 firstAt = first.GetTransform().Position();

    Object& russian1 = w.Spawn("SoldierN", Inside(w, "Kolla", Vector3(-4.f, 0.f, 0.f)));
    Object& russian2 = w.Spawn("SoldierN", Inside(w, "Kolla", Vector3(4.f, 0.f, 0.f)));
    w.Frames(2);
    ASSERT_EQ(kolla.Faction, 2) << "two Russians, nobody of side 1";
    EXPECT_EQ(bunker.Faction, 2);
    // The entry's layer follows the side that holds the bunker: 23 under side 2, and 12 again once
    // side 1 has it back.
    EXPECT_EQ(w.Find("KollaBunkerEntry").Layer(), 23);
    const Vector3 firstNow = first.GetTransform().Position();
    // Height is left out because he was spawned 1 m up and may settle. Only a move along the
    // ground would mean he was sent out.
    EXPECT_LT(glm::distance(Vector2(firstNow.x, firstNow.z), Vector2(firstAt.x, firstAt.z)), 0.5f) << "the first stays inside";
    const Vector3 door = w.Find("KollaBunkerDoor").GetTransform().Position();
    // The second in the list is put at the bunker's door, while the first keeps his place.
    EXPECT_LT(glm::distance(second.GetTransform().Position(), door), 0.5f);

    // The three stand at x -6, -3 and 0 and at z 5, clear of the Russians at x -4 and 4 on z 0,
    // and well inside the sensor.
    for (int i = 0; i < 3; ++i) w.Spawn("SoldierS", Inside(w, "Kolla", Vector3(-6.f + 3.f * i, 0.f, 5.f)));
    w.Frames(2);
    ASSERT_EQ(kolla.Faction, 1) << "three against two";
    EXPECT_EQ(bunker.Faction, 1);
    EXPECT_EQ(w.Find("KollaBunkerEntry").Layer(), 12);
    (void)russian1, (void)russian2;
}

TEST(StrongpointCapture, TheLinkedRebelCampCheckpointAndRefineryChangeHandsAndTheCampLeavesTheRebelsList) {
    TestWorld w = EnterSector();
    Object& camp = w.Find("Camp");
    StrongpointControl& point = Point(w, "Camp");
    // The camp is given to side 1 first, so that the Russian's entry is a real change of hands.
    // The linked controls are then attached by hand for the capture to pass on.
    point.Faction = 1;
    point.RefRebelCampControl = camp.AddComponent<RebelCampControl>();
    point.RefRoadCheckpointControl = camp.AddComponent<RoadCheckpointControl>();
    point.RefOilRefinery = camp.AddComponent<OilRefinery>();
    RebelStrategyManager& rebels = *w->CreateObject("RebelStrategyManager").AddComponent<RebelStrategyManager>();
    rebels.Camps = {&camp};
    // One frame for the added components to start before the capture reaches them.
    w.Frames(1);

    w.Spawn("SoldierN", Inside(w, "Camp"));
    w.Frames(2);
    ASSERT_EQ(point.Faction, 2);
    EXPECT_EQ(point.RefRebelCampControl->Faction, 2);
    EXPECT_EQ(point.RefRoadCheckpointControl->Faction, 2);
    EXPECT_EQ(point.RefOilRefinery->Faction, 2);
    EXPECT_TRUE(rebels.Camps.empty());

    // The Soviet capture emptied the list, so the camp is put back before the opposite case.
    // Calling the handover directly needs no soldiers in the sensor.
    rebels.Camps = {&camp};
    point.ConfederateControl();
    EXPECT_EQ(point.RefRebelCampControl->Faction, 1);
    EXPECT_EQ(point.RefOilRefinery->Faction, 1);
    EXPECT_EQ(rebels.Camps.size(), 1u) << "side 1 taking it leaves the rebels' list alone";
}

TEST(StrongpointCapture, ASoldierSwitchedOffByDistanceAndCarriedOutStillCounts) {
    TestWorld w = EnterSector();
    StrongpointControl& kolla = Point(w, "Kolla");
    Object& finn = w.Spawn("SoldierS", Inside(w, "Kolla"));
    w.Frames(2);
    ASSERT_EQ(kolla.ConfederateSoldiersNear.size(), 1u);
    // The flag has to be set before the move. If he were carried out first, his exit would be an
    // ordinary one and he would drop out of the list of soldiers near.
    finn.GetComponent<SoldierCTRL>()->Disabled = true;
    MoveTo(finn, Inside(w, "Kolla", Vector3(0.f, 0.f, 60.f)));
    w.Frames(2);
    EXPECT_EQ(kolla.ConfederateSoldiersNear, std::vector<ObjectRef>{&finn});
    // Had the absent soldier been dropped, this would be one against nobody and the point would
    // fall. A tie leaves it with its holder.
    w.Spawn("SoldierN", Inside(w, "Kolla"));
    w.Frames(2);
    EXPECT_EQ(kolla.Faction, 1) << "one against one: the one carried out still holds it";
}

// --- the planners' attacks as the player lives them ---------------------------------------------

// The Soviet planner plans at its first pass; the Finnish one never.
void SovietsAttackAtOnce() {
    // The factors are set on the live managers, so this has to run after the sector is entered.
    // Anything that changes the factor later undoes it, as happens in sector 8.
    UnionStrategyManager::Instance->ArmyAttackChanceFactor = 1.f;
    ConfederacyStrategyManager::Instance->ArmyAttackChanceFactor = 0.f;
}

TEST(AttackPlanner, ASovietAttackOrderStandsWithinEightSecondsAndTheAttackBeginsAMinuteLater) {
    TestWorld w = EnterSector(true);
    SovietsAttackAtOnce();
    UnionStrategyManager& planner = *UnionStrategyManager::Instance;
    // An idle Soviet soldier of the sector, 300 m or so short of the Finnish points.
    Object& idle = w.Spawn("SoldierN", {0.f, 1.f, -200.f});
    idle.GetComponent<SoldierMotor>()->Sector = 2;
    // His start has to run before the flag below is set, since it draws Defender itself and would
    // overwrite an earlier value.
    w.Frames(1);
    // One in five draws to hold his ground at his start; this one is of the others.
    idle.GetComponent<SoldierAI>()->Defender = false;
    const double planned = Until(w, 9.0, [&] { return Orders().OrderStanding; });
    // Passes come 6 to 8 s apart; the 0.1 s of slack on either side covers the step of Until.
    EXPECT_GE(planned, 5.9);
    EXPECT_LE(planned, 8.1);
    ASSERT_TRUE(planner.ObjectivePlanned);
    // An attack has two stages: the target sits in ObjectivePlanned while the order stands, and
    // moves on to ObjectivePrimary when the attack begins.
    EXPECT_EQ(planner.ObjectivePrimary.Get(), nullptr);
    const StrongpointControl& target = *planner.ObjectivePlanned->GetComponent<StrongpointControl>();
    EXPECT_EQ(Orders().OrderType, 1);
    const std::string sheet = TextOf(w, "OrderText");
    // The opening words are drawn from three, so the sheet has to equal one of the three complete
    // texts.
    bool introKnown = false;
    for (const char* intro : {"Attack the enemy forces at ", "Lead your forces in the assault on ", "Charge the enemy lines at "})
        introKnown |= sheet == intro + target.StrongholdName + ", and capture it at all cost. Standby for signal to launch assault.";
    EXPECT_TRUE(introKnown) << sheet;
    EXPECT_EQ(TextOf(w, "OrderDate"), "11/30/1939.");
    EXPECT_EQ(TextOf(w, "OrderPlace"), "The Red Army, VII Corps, D70");
    EXPECT_EQ(TextOf(w, "OrderRank"), "General,");
    EXPECT_TRUE(w.Find("OrdersUI").ActiveSelf());
    EXPECT_TRUE(target.OrderMarker->ActiveSelf() && target.MapOrderMarker->ActiveSelf());

    // The order icon pulses until he opens the sheet.
    Object& icon = w.Find("OrderButton");
    // The icon switches between 1.0 and 1.1 every half second. The phase at the first sample is
    // unknown, so both alternating sequences are accepted.
    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        w.Seconds(0.5);
        scales.push_back(icon.GetTransform().LocalScale().x);
    }
    EXPECT_TRUE((scales == std::vector<float>{1.1f, 1.f, 1.1f, 1.f}) || (scales == std::vector<float>{1.f, 1.1f, 1.f, 1.1f}));
    ui::Click(icon);
    w.Frames(1);
    EXPECT_TRUE(w.Find("OrdersOpenUI").ActiveSelf());
    EXPECT_TRUE(Orders().OrderRead);
    w.Seconds(1.0);
    EXPECT_EQ(icon.GetTransform().LocalScale().x, 1.f);

    // A minute after the plan the attack begins.
    const double begun = Until(w, 60.0, [&] { return static_cast<bool>(planner.ObjectivePrimary); });
    // The 3.0 is the time already spent since the plan: four samples of 0.5 s and the 1.0 s after
    // the click. With planned on both sides, begun has to be about 57 s. Change this number if a
    // wait above changes.
    EXPECT_NEAR(planned + 3.0 + begun, planned + 60.0, 0.3);
    EXPECT_EQ(Headline(w), "Soviet attack has begun!");
    EXPECT_TRUE(BugleSounds(w));
    // His brain polls the objective and he advances on it, to within 20 m of its centre.
    const Vector3 at = planner.ObjectivePrimary->GetTransform().Position();
    Until(w, 10.0, [&] { return idle.GetComponent<SoldierMotor>()->Opmode == 3; });
    EXPECT_EQ(idle.GetComponent<SoldierMotor>()->Opmode, 3);
    const Vector3 waypoint = idle.GetComponent<SoldierAI>()->Waypoint;
    // The accepted range is uneven: 20 m below the centre and 19 m above it on each axis. A centre
    // at x 100 allows 80 to 119.
    EXPECT_TRUE(waypoint.x >= at.x - 20.f && waypoint.x <= at.x + 19.f && waypoint.z >= at.z - 20.f && waypoint.z <= at.z + 19.f)
        << waypoint.x << ", " << waypoint.z;

    // He walks in alone and the point falls to him.
    Object& objective = *planner.ObjectivePrimary;
    WalkPlayerTo(w, objective.GetTransform().Position() + Vector3(0.f, 1.f, 0.f));
    EXPECT_EQ(objective.GetComponent<StrongpointControl>()->Faction, 2);
    EXPECT_EQ(Headline(w), "Attack order completed!");
    EXPECT_TRUE(BugleSounds(w));
    EXPECT_EQ(SkillManager::Instance->Xp, 200.f) << "100 for the capture, 100 for the order";
    EXPECT_EQ(PlayerStats::Instance->OrdersCompleted, 1);
    EXPECT_FALSE(Orders().OrderStanding);
    EXPECT_FALSE(w.Find("OrdersUI").ActiveSelf());
    EXPECT_EQ(planner.ObjectivePrimary.Get(), nullptr);
    EXPECT_EQ(planner.ObjectivePlanned.Get(), nullptr);
}

TEST(AttackPlanner, TheFinnishPlayerDefendsAndIsRewardedWhenTheSovietAttackIsGivenUp) {
    for (const bool atThePoint : {true, false}) {
        SCOPED_TRACE(atThePoint ? "at the point" : "elsewhere");
        // A fresh world for each round, so that experience and completed orders start from zero
        // again.
        TestWorld w = EnterSector(false);
        SovietsAttackAtOnce();
        UnionStrategyManager& planner = *UnionStrategyManager::Instance;
        Until(w, 9.0, [&] { return Orders().OrderStanding; });
        // Type 2 is the defend order; the same plan gives a Soviet player type 1. The assertion
        // also catches a timeout of the wait above, before the planned objective is dereferenced
        // below.
        ASSERT_EQ(Orders().OrderType, 2);
        Object& target = *planner.ObjectivePlanned;
        EXPECT_TRUE(TextOf(w, "OrderText").ends_with(", and hold it at all cost. Soviet attack imminent!")) << TextOf(w, "OrderText");
        // Standing at the point sets AtDefendStronghold, and that flag decides the reward at the
        // end: 100 there, 25 elsewhere.
        if (atThePoint) WalkPlayerTo(w, target.GetTransform().Position() + Vector3(0.f, 1.f, 0.f));
        EXPECT_EQ(Orders().AtDefendStronghold, atThePoint);

        Until(w, 61.0, [&] { return static_cast<bool>(planner.ObjectivePrimary); });
        EXPECT_EQ(Headline(w), "Large enemy attack reported!");
        EXPECT_TRUE(BugleSounds(w));
        // The give-up falls 180 to 210 s after the attack begins. The limit of 215 s leaves room
        // to measure a late one instead of cutting it off.
        const double gaveUp = Until(w, 215.0, [&] { return planner.InRetreat; });
        EXPECT_GE(gaveUp, 179.9);
        EXPECT_LE(gaveUp, 210.1);
        EXPECT_EQ(Headline(w), "Defend order completed!");
        EXPECT_EQ(SkillManager::Instance->Xp, atThePoint ? 100.f : 25.f);
        EXPECT_EQ(PlayerStats::Instance->OrdersCompleted, 1);
        EXPECT_FALSE(target.GetComponent<StrongpointControl>()->OrderMarker->ActiveSelf());
    }
}

TEST(AttackPlanner, APlanThatFindsNothingIsDroppedAndTheTimersGoOn) {
    struct Case {
        const char* What;
        int Sector;
        bool AllLowPriority;
    };
    // Each case leaves the selection without a usable target in another way: no lists, an empty
    // list, a sector number out of range, or a list whose one point is of low priority.
    for (const Case& c : {Case{"a sector without lists", 11, false}, Case{"an empty list", 3, false},
                          Case{"a sector beyond the lists", 124, false}, Case{"sector 8, only low priority", 8, true}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = EnterSector(true);
        SovietsAttackAtOnce();
        WarManager::Instance->ActiveSector = c.Sector;
        if (c.AllLowPriority) {
            StrongholdManager::Instance->ConfederateStrongholdsSector8 = {&w.Find("Taipale")};
            w.Seconds(2.5);                            // the sector-8 chance change
            // The chance change in sector 8 has replaced the value set at the start. Setting it
            // back before the wait would be lost, and the planner might then not plan at all.
            UnionStrategyManager::Instance->ArmyAttackChanceFactor = 1.f;
        }
        // A plan made at the first pass, by 8 s, would begin its attack 60 s later, at about 68 s.
        // After 80 s even that headline would have had its turn.
        w.Seconds(80.0);
        EXPECT_FALSE(Orders().OrderStanding);
        EXPECT_EQ(UnionStrategyManager::Instance->ObjectivePlanned.Get(), nullptr);
        EXPECT_EQ(UnionStrategyManager::Instance->ObjectivePrimary.Get(), nullptr);
        EXPECT_EQ(Headline(w), "") << "no attack is announced";
        // Each draw returns the same low-priority point, so the selection repeats until its limit
        // of 50 calls. Without that limit it would not end.
        if (c.AllLowPriority) { EXPECT_EQ(UnionStrategyManager::Instance->StrongholdSelectAttempts, 50); }

        // The planner keeps planning: back in sector 2 the next pass finds a target.
        WarManager::Instance->ActiveSector = 2;
        // The longest gap between two passes is 8 s, so one is bound to fall within this wait.
        w.Seconds(8.1);
        EXPECT_TRUE(Orders().OrderStanding);
    }
}

// The count is of selection calls: after nine far draws a tenth call draws nothing and the ninth stands.
TEST(AttackPlanner, AMapPickWhoseObjectiveComesAfterTheAttacksGiveUpIsDroppedQuietly) {
    TestWorld w = EnterSector(true);
    SovietsAttackAtOnce();
    // An order already stands, so no attack order and no order's timer give the attack up early.
    Orders().IssueTransferOrderSameSector(w.Find("Lipola"));
    UnionStrategyManager& planner = *UnionStrategyManager::Instance;
    Until(w, 70.0, [&] { return static_cast<bool>(planner.ObjectivePrimary); });
    // Stops further plans of the planner's own, so that what follows comes from the first attack
    // or from the map pick.
    planner.ArmyAttackChanceFactor = 0.f;
    w.Seconds(179.5);
    ASSERT_FALSE(planner.InRetreat) << "the give-up comes 180 s after the objective at the earliest";
    planner.PlayerArmyAttackPlan(w.Find("Summa"));     // its objective call is due 30 s later
    Until(w, 31.0, [&] { return planner.InRetreat; });
    ASSERT_TRUE(planner.InRetreat && !planner.ObjectivePrimary) << "the earlier attack's give-up came first";
    EXPECT_EQ(Headline(w), "Soviet attack failed");
    // The pick's objective call comes 30 s after the pick, so 31 s more carry the clock past it
    // whenever the give-up came.
    w.Seconds(31.0);
    EXPECT_EQ(planner.ObjectivePrimary.Get(), nullptr) << "the map pick's late call finds no plan";
    EXPECT_NE(Headline(w), "Soviet attack has begun!");
    // A give-up takes at most 210 s, so one armed by the late call would have come within these
    // 240 s.
    w.Seconds(240.0);
    EXPECT_NE(Headline(w), "Soviet attack failed") << "and armed no give-up of its own";
}

TEST(AttackPlanner, SectorOneRedrawsTargetsBeyond2500MetresUpToTheNinthDraw) {
    TestWorld w = EnterSector(true);
    UnionStrategyManager& planner = *UnionStrategyManager::Instance;
    // With the planner's own passes off, the target and the count come from the direct call below
    // alone.
    planner.ArmyAttackChanceFactor = 0.f;
    WarManager::Instance->ActiveSector = 1;
    Object& player = w.Find("Player");
    // Sector 1 offers one target, so each draw gives Kolla. From z -160 it is within 2500 m and
    // the first call settles it. From z -4000 it is too far: nine draws are made, and the tenth
    // call ends the search without drawing, which makes the count 10.
    for (const auto& [at, draws] : std::vector<std::pair<Vector3, int>>{{{0.f, 1.f, -160.f}, 1}, {{0.f, 1.f, -4000.f}, 10}}) {
        MoveTo(player, at);
        w.Frames(1);
        // Cleared so that the check below sees this round's pick and not the one before.
        planner.ObjectivePlanned = nullptr;
        planner.ArmyAttackPlan();
        EXPECT_EQ(planner.StrongholdSelectAttempts, draws);
        EXPECT_EQ(planner.ObjectivePlanned.Get(), &w.Find("Kolla")) << "the 9th draw stands however far";
    }
}

TEST(AttackPlanner, AMapIconTapMarksTheTargetOnlyWhileTheMapIsOpen) {
    const int oldW = Application::ScreenWidth(), oldH = Application::ScreenHeight();
    // Fixes the screen so that the tap at 640, 360 is its exact middle, where Kolla's icon lies
    // when the map is open.
    Application::SetScreenSize(1280, 720);
    TestWorld w = EnterSector(true);
    UnionStrategyManager& planner = *UnionStrategyManager::Instance;
    // Keeps the planner from choosing a target itself; a planned objective can then only come from
    // the tap.
    planner.ArmyAttackChanceFactor = 0.f;
    const Vector2 middle{640.f, 360.f};

    // A tap is a finger down and up with a frame after each, so that both are seen as separate
    // events.
    w.FingerDown(1, middle);
    w.Frames(1);
    w.FingerUp(1, middle);
    w.Frames(1);
    EXPECT_EQ(planner.ObjectivePlanned.Get(), nullptr) << "the map is closed";

    ui::Click(w.Find("MapButton"));
    w.Frames(2);
    ASSERT_TRUE(w.Find("MapCamera").ActiveSelf());
    w.FingerDown(2, middle);
    w.Frames(1);
    w.FingerUp(2, middle);
    w.Frames(1);
    EXPECT_EQ(planner.ObjectivePlanned.Get(), &w.Find("Kolla"));
    EXPECT_EQ(ColourLine(w), "Target set!");
    EXPECT_TRUE(Orders().OrderStanding);
    // 29.8 s and then 0.4 s more bracket the 30 s between a map pick and its attack, half the
    // minute that the planner's own plans take.
    w.Seconds(29.8);
    EXPECT_EQ(planner.ObjectivePrimary.Get(), nullptr);
    w.Seconds(0.4);
    EXPECT_EQ(planner.ObjectivePrimary.Get(), &w.Find("Kolla"));

    ui::Click(w.Find("MapBackButton"));
    w.Frames(2);
    EXPECT_FALSE(w.Find("MapCamera").ActiveSelf());
    EXPECT_FALSE(w.Find("MapUI").ActiveSelf());
    Application::SetScreenSize(oldW, oldH);
}

// --- the order sheet and its endings ---------------------------------------------------------------

TEST(OrdersFromHeadquarters, TheSheetsDateIsCountedByTheCalendarFrom30November1939) {
    // The expected dates fit a month counted as 30 days. Three months are 90 days, and 30 November
    // plus 90 days is 28 February; one day more is the 29th, as 1940 is a leap year. One month and
    // two days are 32 days, which gives 1 January.
    for (const auto& [months, days, date] : std::vector<std::tuple<int, int, std::string>>{
             {0, 0, "11/30/1939."}, {0, 1, "12/1/1939."}, {0, 2, "12/2/1939."}, {0, 29, "12/29/1939."},
             {1, 2, "1/1/1940."}, {3, 0, "2/28/1940."}, {3, 1, "2/29/1940."}, {3, 2, "3/1/1940."}})
        EXPECT_EQ(OrdersManager::OrderDate(months, days), date) << months << " months, " << days << " days";
}

TEST(OrdersFromHeadquarters, EachEndingHasItsRewardAndHeadline) {
    struct Case {
        // The endings share one signature, so a member pointer lets a single body run them all.
        void (OrdersManager::*End)();
        bool AtDefendStronghold;
        float Xp;
        int Completed;
        const char* Headline;
    };
    // Completing a defend order pays by presence and counts as a completed order. The transfers
    // pay experience without raising that count, and a failed defence shows no headline at all.
    for (const Case& c : {Case{&OrdersManager::DefendOrderComplete, true, 100.f, 1, "Defend order completed!"},
                          Case{&OrdersManager::DefendOrderComplete, false, 25.f, 1, "Defend order completed!"},
                          Case{&OrdersManager::DefendOrderFailed, true, 0.f, 0, ""},
                          Case{&OrdersManager::AttackStopRetreatOrder, false, 0.f, 0, "Soviet forces in retreat!"},
                          Case{&OrdersManager::TransferOrderSameSectorComplete, false, 50.f, 0, "Redeployment completed."},
                          Case{&OrdersManager::TransferOrderNewSectorComplete, false, 100.f, 0, "Sector transfer completed."}}) {
        SCOPED_TRACE(c.Headline);
        TestWorld w = EnterSector(true);
        Object& lipola = w.Find("Lipola");
        // The same defend order stands in every case, so the clearing checked below is shown to
        // work whichever ending is called.
        Orders().IssueDefendOrder(lipola);
        // Switches the marker on, without which the last check of the loop would prove nothing.
        Orders().NewOrderMarker(lipola);
        Orders().AtDefendStronghold = c.AtDefendStronghold;
        (Orders().*c.End)();
        EXPECT_EQ(SkillManager::Instance->Xp, c.Xp);
        EXPECT_EQ(PlayerStats::Instance->OrdersCompleted, c.Completed);
        EXPECT_EQ(Headline(w), c.Headline);
        EXPECT_FALSE(Orders().OrderStanding);
        EXPECT_EQ(Orders().OrderType, 0);
        EXPECT_FALSE(w.Find("OrdersUI").ActiveSelf());
        EXPECT_FALSE(w.Find("LipolaOrderMarker").ActiveSelf());
    }
}

TEST(OrdersFromHeadquarters, TheNavalOrdersResetEndsOnlyTheNavalOrder) {
    TestWorld w = EnterSector(true);
    Object& ship = w->CreateObject("Flagship");
    IroncladControl& flagship = *ship.AddComponent<IroncladControl>();
    flagship.ShipName = "Marti";
    Orders().IssueNavalMapNavyAttackOrder(flagship);
    EXPECT_EQ(Orders().OrderType, 6);
    bool introKnown = false;
    for (const char* intro : {"Attack the enemy Ironclad ", "Lead your ships in the attack on ", "Engage the Finnish Ram "})
        introKnown |= TextOf(w, "OrderText") == std::string(intro) + "Marti, and sink her at all cost.";
    EXPECT_TRUE(introKnown) << TextOf(w, "OrderText");
    // Just past the 300 s after which a naval order ends.
    w.Seconds(300.5);
    EXPECT_FALSE(Orders().OrderStanding) << "the naval order ends by itself";

    // Another order issued meanwhile outlives the naval order's end.
    Orders().IssueNavalMapNavyAttackOrder(flagship);
    w.Seconds(100.0);
    Orders().IssueAttackOrder(w.Find("Kolla"));
    // The reset of the naval order falls due at 300 s, which is 200 s into this wait. At 350 s the
    // attack order still stands, so the reset must have left an order of another type alone.
    w.Seconds(250.0);
    EXPECT_TRUE(Orders().OrderStanding);
    EXPECT_EQ(Orders().OrderType, 1);
}

TEST(OrdersFromHeadquarters, ATransferEndsWhenHeWalksIntoItsStronghold) {
    TestWorld w = EnterSector(true);
    Orders().IssueTransferOrderSameSector(w.Find("Lipola"));
    // The arrival is matched with TransferStronghold, which is set here separately from issuing
    // the order.
    Orders().TransferStronghold = &w.Find("Lipola");
    EXPECT_TRUE(TextOf(w, "OrderText").ends_with("Lipola. Further orders will be issued on arrival.")) << TextOf(w, "OrderText");
    WalkPlayerTo(w, Inside(w, "Lipola"));
    // Lipola is already Soviet, so walking in captures nothing and the 50 is the transfer's reward
    // alone.
    EXPECT_EQ(SkillManager::Instance->Xp, 50.f);
    EXPECT_EQ(Headline(w), "Redeployment completed.");
    EXPECT_FALSE(Orders().OrderStanding);
}

TEST(OrdersFromHeadquarters, TheCasualtyReportReadsTheActiveSectorAndNothingBeyondTheLists) {
    for (const auto& [sector, sovietLine] : std::vector<std::pair<int, std::string>>{
             {2, "Soviet losses: \n Inf.: 7, Tanks: 3, Air: 1"}, {0, "Soviet losses: \n Inf.: 0, Tanks: 0, Air: 0"},
             {13, "Soviet losses: \n Inf.: 0, Tanks: 0, Air: 0"}}) {
        SCOPED_TRACE(sector);
        TestWorld w = EnterSector(true);
        WarManager& war = *WarManager::Instance;
        // The loss arrays are indexed by sector minus one, so index 1 is sector 2. Sectors 0 and
        // 13 have no entry and are reported as zeros. The Inf, Cav and Art counts are printed as
        // Inf., Tanks and Air.
        war.UnionSectorDeathsInf[1] = 7;
        war.UnionSectorDeathsCav[1] = 3;
        war.UnionSectorDeathsArt[1] = 1;
        war.ActiveSector = sector;
        Orders().CasualtyReport();
        EXPECT_EQ(TextOf(w, "SovietLosses"), sovietLine);
        EXPECT_EQ(TextOf(w, "FinnishLosses"), "Axis losses: \n Inf.: 0, Tanks: 0, Air: 0");
        EXPECT_EQ(TextOf(w, "DailyProduction"), "Daily Resource Production: \n Wood: 80  Iron: 40");
        EXPECT_TRUE(w.Find("ReportsUI").ActiveSelf());
        ui::Click(w.Find("ReportButton"));
        w.Frames(1);
        EXPECT_TRUE(w.Find("ReportsOpenUI").ActiveSelf());
        EXPECT_TRUE(Orders().ReportRead);
    }
}

// --- the campaign save's stronghold keys ---------------------------------------------------------

TEST(StrongholdSave, ChangedPointsAreMarkedUnchangedOnesClearedAndAResumeHandsThemOver) {
    TestWorld w = EnterSector(true);
    Object& saver = w->CreateObject("SaveManager");
    saver.AddComponent<SaveManager>();
    Prefs::SetInt("UBaseF0Sec2", 1);                   // Kolla lost in an older save, won back since
    Point(w, "Summa").UnionControl();
    SaveManager::Instance->SaveStrongholds();
    // The number after the letter is the point's index in its sector's start list: Summa is the
    // last of four, so 3. A value of 1 means the point has changed hands, and the default of -1
    // tells a missing key from a written 0.
    EXPECT_EQ(Prefs::GetInt("UBaseF3Sec2", -1), 1);
    // Unchanged points are written as 0 and not skipped. Otherwise the old 1 for Kolla would
    // survive and a resume would give away a point that side 1 holds.
    for (const char* key : {"UBaseF0Sec2", "UBaseF1Sec2", "UBaseF2Sec2", "UBaseR0Sec2"}) EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
    EXPECT_EQ(Prefs::GetInt("CBaseF3Sec2", -1), -1) << "the other side's save is not touched";

    // A resume of that save: Summa, won back by side 1 in the meantime, goes to side 2 again.
    Point(w, "Summa").ConfederateControl();
    Object& loader = w->CreateObject("LoadManager");
    loader.AddComponent<LoadManager>();
    // A resume acts on the keys that hold 1: Summa changes hands, while Kolla and Lipola, both
    // saved as 0, stay with the side they started with.
    LoadManager::Instance->LoadStrongholds();
    EXPECT_EQ(Point(w, "Summa").Faction, 2);
    EXPECT_TRUE(w.Find("SummaSovFlag").ActiveSelf());
    EXPECT_EQ(Point(w, "Kolla").Faction, 1);
    EXPECT_EQ(Point(w, "Lipola").Faction, 2);
    // The sector is switched after the load, yet the labels show sector 1. The refresh therefore
    // reads the active sector when it runs, not when the load was called.
    WarManager::Instance->ActiveSector = 1;
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "StrongholdCountCSA") + "/" + TextOf(w, "StrongholdCountUSA"), "1/0") << "the counts refreshed 1 s later";
}

} // namespace
