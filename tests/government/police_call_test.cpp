// The police call from the passport check on the civil-order ground, by a touch on the citizen and
// a tap on the panel's police button: who answers and from where, the message when nobody does,
// the arrest at the spot and the citizen's flight.
#include <gtest/gtest.h>

#include <string>

#include "government/PoliceManager.h"
#include "government/PrisonCellBlockControl.h"
#include "government/PrisonManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"
#include "government/civil_order.h"

namespace {

std::string QuickLine(TestWorld& w) {
    Object& line = w.Find("QuickTextDisplay");
    return line.ActiveInHierarchy() ? line.GetComponent<Text>()->Value : "";
}

// An officer who stands where he is put.
SoldierMotor& OfficerAt(TestWorld& w, Vector3 at) {
    SoldierMotor& officer = PersonAt(w, "PoliceOfficer", at);
    officer.MoveActivity = 0;
    return officer;
}

void Touch(TestWorld& w, SoldierMotor& citizen) {
    TapOn(w, citizen);
    ASSERT_TRUE(w.Find("PassportCheckUI").ActiveSelf());
}

void CallPolice(TestWorld& w) {
    ui::Click(w.Find("CallPoliceButton"));
    w.Frames(1);
}

bool Answered(const SoldierMotor& officer) {
    for (const auto& o : PoliceManager::Instance->PoliceOfficersInPlayerArea)
        if (o.Get() == &officer) return true;
    return false;
}

Vector3 At(const SoldierMotor& person) { return person.GetTransform().Position(); }

float Level(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

} // namespace

// The player at the origin looks along +z; the citizen stands 10 m ahead. Who is in sight and
// within 25 m walks from where he stands; anyone else within about 86.6 m first comes up 6 m behind
// and 4 m right of the player, and so does everyone called on a shopkeeper. A rider on a truck and
// anyone farther stay out of it.
TEST(PoliceCall, WhoAnswersAndFromWhere) {
    struct Case {
        const char* Name;
        Vector3 Officer;
        bool ShopKeeper, OnTruck;
        bool Answers, Moved;
    };
    const Case cases[] = {
        {"20 m off in sight", {12, 1, 16}, false, false, true, false},
        {"20 m off behind", {0, 1, -20}, false, false, true, true},
        {"just within 25 m in sight", {14.997f, 1, 19.996f}, false, false, true, false},
        {"just beyond 25 m in sight", {15.003f, 1, 20.004f}, false, false, true, true},
        {"30 m off in sight", {18, 1, 24}, false, false, true, true},
        {"20 m off in sight, called on a shopkeeper", {12, 1, 16}, true, false, true, true},
        {"80 m off in sight", {48, 1, 64}, false, false, true, true},
        {"90 m off in sight", {54, 1, 72}, false, false, false, false},
        {"on a truck", {12, 1, 16}, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterCivilOrder();
        SoldierMotor& citizen = PersonAt(w, "Civilian", {0, 1, 10});
        citizen.MoveActivity = 0;
        citizen.ShopKeeper = c.ShopKeeper;
        SoldierMotor& officer = OfficerAt(w, c.Officer);
        officer.OnTruck = c.OnTruck;
        w.Seconds(4.5);                        // his touch collider shows; both have been drawn
        ASSERT_NO_FATAL_FAILURE(Touch(w, citizen));
        const Vector3 before = At(officer), spot = At(citizen);
        CallPolice(w);
        EXPECT_EQ(Answered(officer), c.Answers);
        EXPECT_EQ(officer.FromSoldierAI->PoliceOfficerCriminalTarget.Get() == &citizen, c.Answers);
        EXPECT_EQ(QuickLine(w) == "No Police Nearby", !c.Answers);
        if (!c.Answers) continue;
        EXPECT_EQ(officer.Opmode, 3);
        EXPECT_LT(Level(officer.FromSoldierAI->Waypoint, spot), 0.3f) << "sent to where the citizen stood";
        if (c.Moved) EXPECT_LT(Level(At(officer), {4, 0, -6}), 0.5f) << "behind the player";
        else EXPECT_LT(Level(At(officer), before), 0.5f) << "from where he stood";
    }
}

// The officer who reaches the spot takes the citizen into the next cell of block 0; a second call
// with nobody near finds nobody again.
TEST(PoliceCall, TheOfficerArrestsAtTheSpotAndASecondCallWithNobodyNearFindsNobody) {
    TestWorld w = EnterCivilOrder();
    PrisonCellBlockControl& block = *w.Find("CellBlock0").GetComponent<PrisonCellBlockControl>();
    SoldierMotor& first = PersonAt(w, "Civilian", {-2, 1, 10});
    first.MoveActivity = 0;
    first.Opmode = 5;                          // he waits for the police
    SoldierMotor& officer = OfficerAt(w, {6, 1, 12});
    w.Seconds(4.5);
    ASSERT_NO_FATAL_FAILURE(Touch(w, first));
    CallPolice(w);
    ASSERT_TRUE(Answered(officer));
    for (int i = 0; i < 100 && !first.InPrison; ++i) w.Seconds(0.1);
    ASSERT_TRUE(first.InPrison);
    w.Frames(1);
    EXPECT_EQ(QuickLine(w), "Citizen Arrested");
    EXPECT_EQ(PrisonManager::Instance->PrisonerCountTotal, 1);
    ASSERT_EQ(block.PrisonersInCellBlock.size(), 1u);
    EXPECT_LT(glm::distance(At(first), block.CellPositions[0]->GetTransform().Position()), 1.f);
    EXPECT_FALSE(officer.FromSoldierAI->PoliceOfficerCriminalTarget);

    officer.GetTransform().SetPosition({0, 1, 120});
    SoldierMotor& second = PersonAt(w, "Civilian", {2, 1, 8});
    second.MoveActivity = 0;
    w.Seconds(10);                             // the message gone and the panels closed
    ASSERT_EQ(QuickLine(w), "");
    ASSERT_NO_FATAL_FAILURE(Touch(w, second));
    CallPolice(w);
    EXPECT_TRUE(PoliceManager::Instance->PoliceOfficersInPlayerArea.empty());
    EXPECT_EQ(QuickLine(w), "No Police Nearby");
}

// Every call, answered or not, makes the citizen flee on a draw below one half.
TEST(PoliceCall, AboutHalfTheCallsMakeTheCitizenFlee) {
    for (const bool officerNear : {false, true}) {
        SCOPED_TRACE(officerNear ? "an officer near" : "nobody near");
        TestWorld w = EnterCivilOrder();
        SoldierMotor& citizen = PersonAt(w, "Civilian", {0, 1, 10});
        citizen.MoveActivity = 0;
        if (officerNear) OfficerAt(w, {40, 1, 60});    // 72 m off, then behind the player
        w.Seconds(4.5);
        ASSERT_NO_FATAL_FAILURE(Touch(w, citizen));
        int fled = 0;
        for (int call = 0; call < 60; ++call) {
            citizen.Morale = 50.f;
            CallPolice(w);
            fled += citizen.Morale == 0.f;
        }
        EXPECT_EQ(PoliceManager::Instance->PoliceOfficersInPlayerArea.empty(), !officerNear);
        EXPECT_GT(fled, 15);
        EXPECT_LT(fled, 45);
    }
}
