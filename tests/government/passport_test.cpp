// The passport check on the civil-order ground, by touches on people and taps on the panel's
// buttons: who is under inspection, what the passport shows, when the panels close, and the
// recruitment.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "air/AirplaneControl.h"
#include "government/CivilianManager.h"
#include "government/PoliceManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"
#include "government/civil_order.h"

namespace {

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveSelf(); }

std::string Field(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

bool Listed(const std::vector<ObjectRef>& list, const SoldierMotor& person) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& o) { return o.Get() == &person.GetObject(); });
}

bool TagShown(const SoldierMotor& person) { return person.FromSoldierAI->DisplayText->ActiveSelf(); }

const Object* Inspected() { return CivilianManager::Instance->ActiveCitizenMain.Get(); }

// A person who stands where he is put, his touch collider shown and his name given.
SoldierMotor& StandingAt(TestWorld& w, const char* templateName, Vector3 at) {
    SoldierMotor& person = PersonAt(w, templateName, at);
    person.MoveActivity = 0;
    return person;
}

} // namespace

// A first touch opens the check panel on the person, a touch while his tag shows closes it and
// takes him off the touched, and a touch after his tag went off by itself shows the tag alone.
TEST(Passport, TouchesOpenAndCloseTheCheckOnAPerson) {
    TestWorld w = EnterCivilOrder();
    SoldierMotor& a = StandingAt(w, "Civilian", {-1.5f, 1, 9});
    w.Seconds(4.5);
    CivilianManager& civilians = *CivilianManager::Instance;
    struct Step {
        const char* Name;
        double After;                          // seconds before the touch
        bool Panel, Listed, Tag;
    };
    const Step steps[] = {
        {"a first touch", 0, true, true, true},
        {"again with his tag up", 1, false, false, false},
        {"a third touch", 1, true, true, true},
        {"again after his tag went off", 10.5, false, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        w.Seconds(s.After);
        TapOn(w, a);
        EXPECT_EQ(Shown(w, "PassportCheckUI"), s.Panel);
        EXPECT_EQ(Listed(civilians.ActiveCitizens, a), s.Listed);
        EXPECT_EQ(TagShown(a), s.Tag);
        EXPECT_EQ(Inspected(), &a.GetObject()) << "he stays the one under inspection";
        EXPECT_EQ(Shown(w, "FormationCreateButton"), !s.Panel) << "the panel stands in for it";
    }
}

// Touching B while A's passport is open makes B the one under inspection but leaves A's papers
// up until the passport is closed and opened again; the panels close 10 s after the earliest touch.
TEST(Passport, TheOpenPassportKeepsItsPapersUntilReopenedAndClosesAfterTheEarliestTouch) {
    TestWorld w = EnterCivilOrder();
    SoldierMotor& a = StandingAt(w, "Civilian", {-1.5f, 1, 9});
    SoldierMotor& b = StandingAt(w, "CivilianFemale", {1.5f, 1, 9});
    w.Seconds(4.5);
    ASSERT_NE(a.Name, b.Name);
    const double first = w->Now();
    TapOn(w, a);
    Tap(w, "PassportButton");
    ASSERT_TRUE(Shown(w, "PassportOpenUI"));
    EXPECT_EQ(Field(w, "PassportName"), a.Name);
    EXPECT_EQ(Field(w, "PassportGender"), "M");
    EXPECT_EQ(Field(w, "PassportAge"), std::to_string(a.Age));
    EXPECT_EQ(Field(w, "PassportID"), a.ID);
    w.Seconds(4);
    TapOn(w, b);
    EXPECT_EQ(Inspected(), &b.GetObject());
    EXPECT_EQ(Field(w, "PassportName"), a.Name) << "an open passport is not refreshed";
    Tap(w, "PassportButton");
    EXPECT_FALSE(Shown(w, "PassportOpenUI"));
    Tap(w, "PassportButton");
    EXPECT_EQ(Field(w, "PassportName"), b.Name);
    EXPECT_EQ(Field(w, "PassportGender"), "F");
    EXPECT_EQ(Field(w, "PassportHeight"), std::to_string(b.Height));

    w.Seconds(9.9 - (w->Now() - first));
    EXPECT_TRUE(Shown(w, "PassportCheckUI"));
    w.Seconds(0.2);
    EXPECT_FALSE(Shown(w, "PassportCheckUI")) << "10 s after the first touch, not the second";
    EXPECT_FALSE(Shown(w, "PassportOpenUI"));
}

// A person without a photo leaves the photo of the one inspected before.
TEST(Passport, APersonWithoutAPhotoShowsThePhotoBefore) {
    TestWorld w = EnterCivilOrder();
    SoldierMotor& a = StandingAt(w, "Civilian", {-1.5f, 1, 9});
    SoldierMotor& b = StandingAt(w, "Civilian", {1.5f, 1, 9});
    a.Passphoto = TextureRef{"passphoto_a"};
    w.Seconds(4.5);
    const Image& photo = *w.Find("PassportPhoto").GetComponent<Image>();
    for (SoldierMotor* person : {&a, &b}) {
        TapOn(w, *person);
        Tap(w, "PassportButton");
        ASSERT_TRUE(Shown(w, "PassportOpenUI"));
        EXPECT_EQ(Field(w, "PassportName"), person->Name);
        EXPECT_EQ(photo.Sprite.Name, "passphoto_a");
        Tap(w, "PassportButton");
    }
}

// Boarding an aircraft puts the check panel away.
TEST(Passport, BoardingAnAircraftHidesTheCheckPanel) {
    TestWorld w = EnterCivilOrder();
    SoldierMotor& a = StandingAt(w, "Civilian", {-1.5f, 1, 9});
    Object& fighter = w.Spawn("PolikarpovI16", {-7, 1.2f, 3}, {0, 0, 0});
    w.Seconds(4.5);
    fighter.GetComponent<AirplaneControl>()->Passive = true;
    TapOn(w, a);
    ASSERT_TRUE(Shown(w, "PassportCheckUI"));
    ASSERT_TRUE(w.Find("BoardAirplaneButton").ActiveInHierarchy()) << "the fighter is in reach";
    Tap(w, "BoardAirplaneButton");
    EXPECT_FALSE(Shown(w, "PassportCheckUI"));
}

// One whose body is gone leaves his papers as they were last shown, and neither the police nor a
// recruitment act on him.
TEST(Passport, APersonGoneLeavesHisLastPapersAndNoCall) {
    TestWorld w = EnterCivilOrder();
    SoldierMotor& a = StandingAt(w, "Civilian", {-1.5f, 1, 9});
    SoldierMotor& officer = StandingAt(w, "PoliceOfficer", {6, 1, 12});
    w.Seconds(4.5);
    TapOn(w, a);
    Tap(w, "PassportButton");
    const std::string name = a.Name;
    ASSERT_EQ(Field(w, "PassportName"), name);
    w.Kill(a.GetObject());
    w.Frames(2);
    Tap(w, "PassportButton");
    Tap(w, "PassportButton");
    EXPECT_TRUE(Shown(w, "PassportOpenUI"));
    EXPECT_EQ(Field(w, "PassportName"), name);
    Tap(w, "CallPoliceButton");
    EXPECT_FALSE(officer.FromSoldierAI->PoliceOfficerCriminalTarget);
    EXPECT_TRUE(PoliceManager::Instance->PoliceOfficersInPlayerArea.empty());
    const ObjectRef before = RegimeStrategyManager::Instance->Soldier;
    for (int press = 0; press < 20; ++press) Tap(w, "RecruitButton");
    EXPECT_EQ(RegimeStrategyManager::Instance->Soldier.Get(), before.Get()) << "nobody recruited";
}

// A woman is never recruited. A man is, on about one press in four, into a home soldier where he
// stood: 60 % machine gunners, 30 % anti-tank soldiers and 10 % snipers (here told apart by their
// stand-in templates); he leaves his home's residents out of doors.
TEST(Passport, RecruitingTakesAManOnAboutOnePressInFourAndNeverAWoman) {
    TestWorld w = EnterCivilOrder();
    SoldierMotor& woman = StandingAt(w, "CivilianFemale", {0, 1, 9});
    w.Seconds(4.5);
    TapOn(w, woman);
    for (int press = 0; press < 40; ++press) Tap(w, "RecruitButton");
    EXPECT_TRUE(woman.GetObject().ActiveSelf());
    EXPECT_FALSE(RegimeStrategyManager::Instance->Soldier);
    w.Kill(woman.GetObject());

    BuildingControl& home = *w.Find("Home").GetComponent<BuildingControl>();
    std::map<std::string, int> kinds;
    int presses = 0, recruited = 0;
    while (recruited < 60) {
        SoldierMotor& man = StandingAt(w, "Civilian", {0, 1, 9});
        man.HomeBuilding = &home;
        home.ResidentsSpawned.emplace_back(&man.GetObject());
        w.Seconds(10.5);                       // the panels of the last touch closed
        TapOn(w, man);
        ASSERT_EQ(Inspected(), &man.GetObject());
        const Vector3 stood = man.GetTransform().Position();
        const ObjectRef body(&man.GetObject());
        while (body && presses < 2000) {
            Tap(w, "RecruitButton");
            ++presses;
        }
        ASSERT_FALSE(body);
        ++recruited;
        const Object& soldier = *RegimeStrategyManager::Instance->Soldier;
        ++kinds[soldier.Name];
        EXPECT_LT(glm::distance(soldier.GetTransform().Position(), stood), 0.5f);
        EXPECT_TRUE(home.ResidentsSpawned.empty()) << "off his home's residents";
        w.Kill(*RegimeStrategyManager::Instance->Soldier);
    }
    EXPECT_GT(presses, 60 * 4 * 0.7);
    EXPECT_LT(presses, 60 * 4 * 1.3);
    EXPECT_GE(kinds["SoldierN"], 28);
    EXPECT_LE(kinds["SoldierN"], 44);
    EXPECT_GE(kinds["ArtillerySoldierRUS"], 10);
    EXPECT_LE(kinds["ArtillerySoldierRUS"], 28);
    EXPECT_GE(kinds["DrummerN"], 1);
    EXPECT_LE(kinds["DrummerN"], 13);
}

// A police officer recruited leaves the police roll before his body goes, so a later call reads
// no gone body.
TEST(Passport, ARecruitedPolicemanLeavesThePoliceRoll) {
    TestWorld w = EnterCivilOrder();
    SoldierMotor& officer = StandingAt(w, "PoliceOfficer", {0, 1, 9});
    PoliceManager& police = *PoliceManager::Instance;
    ASSERT_EQ(police.PoliceOfficers.size(), 1u);
    ASSERT_EQ(police.PoliceOfficersDeployed, 1);
    w.Seconds(4.5);
    TapOn(w, officer);
    const ObjectRef body(&officer.GetObject());
    for (int press = 0; press < 100 && body; ++press) Tap(w, "RecruitButton");
    ASSERT_FALSE(body);
    EXPECT_TRUE(police.PoliceOfficers.empty());
    EXPECT_EQ(police.PoliceOfficersDeployed, 0);
}
