// A person's passport identity and arrest: the name over his head, the tap that picks a citizen
// for the passport check and counts for the help tips, prison and release, and the suspicions an
// arrest raises; on the field of tests/scenes/infantry/citizen_field.json, the player looking along
// +z.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/HelpManager.h"
#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "government/PoliceManager.h"
#include "government/PrisonCellBlockControl.h"
#include "government/PrisonManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/ui.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "support/TestWorld.h"
#include "infantry/citizen_field.h"

namespace {

std::string Label(const SoldierMotor& person) { return person.FromSoldierAI->DisplayText->GetComponent<TextMesh>()->Text; }

bool LabelShown(const SoldierMotor& person) { return person.FromSoldierAI->DisplayText->ActiveSelf(); }

std::string ColourLine(TestWorld& w) {
    Object& colour = w.Find("QuickTextColorDisplay");
    return colour.ActiveInHierarchy() ? colour.GetComponent<Text>()->Value : "";
}

std::string TextLine(TestWorld& w) {
    Object& line = w.Find("QuickTextDisplay");
    return line.ActiveInHierarchy() ? line.GetComponent<Text>()->Value : "";
}

bool Listed(const std::vector<ObjectRef>& list, const SoldierMotor& person) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& o) { return o.Get() == &person.GetObject(); });
}

float Loyalty() { return NationManager::Instance->NationalRegimeLoyalty; }

TEST(Identity, AManHasHisName1sAfterStartAndAWomanHersAt2s) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& man = PersonAt(w, "Civilian", {-5, 1, 30});
    SoldierMotor& woman = PersonAt(w, "CivilianFemale", {5, 1, 30});
    EXPECT_TRUE(man.Name.empty());
    w.Seconds(1);
    EXPECT_FALSE(man.Name.empty());
    EXPECT_EQ(Label(man), man.Name);
    EXPECT_TRUE(woman.Name.empty());
    EXPECT_EQ(Label(woman), "") << "her label is set, still empty, at 1 s";
    w.Seconds(1);
    EXPECT_FALSE(woman.Name.empty());
    EXPECT_EQ(Label(woman), woman.Name);
    EXPECT_FALSE(LabelShown(man)) << "the name shows only when tapped";
}

// Every civilian's passport: [f, r], [f, r, f] or [r] by the faction codes, and the stamps' text
// names them in that order, the random one first.
TEST(Identity, ACiviliansVisaStampsMatchTheFactionsDrawn) {
    TestWorld w = EnterCitizenField();
    const char* codes[] = {"TUN", "ALG", "NIR", "CHA", "SUD", "EGY"};
    int shapes[3] = {0, 0, 0};
    for (int i = 0; i < 40; ++i) {
        SoldierMotor& c = PersonAt(w, "Civilian", {static_cast<float>(i) - 20.f, 1, 60});
        const std::vector<int>& s = c.ForeignFactionVisaStamps;
        for (int f : s) ASSERT_TRUE(f >= 3 && f <= 8);
        if (s.size() == 1) {
            EXPECT_EQ(c.VisaStamps, codes[s[0] - 3]);
            ++shapes[0];
        } else if (s.size() == 2) {
            EXPECT_EQ(c.VisaStamps, std::string(codes[s[1] - 3]) + " " + codes[s[0] - 3]);
            ++shapes[1];
        } else if (s.size() == 3) {
            EXPECT_EQ(s[0], s[2]);
            EXPECT_EQ(c.VisaStamps, std::string(codes[s[1] - 3]) + " " + codes[s[0] - 3] + ", " + codes[s[0] - 3]);
            ++shapes[2];
        } else {
            EXPECT_TRUE(s.empty());
        }
        w.Kill(c.GetObject());
    }
    EXPECT_GT(shapes[0], 0);
    EXPECT_GT(shapes[1], 0);
}

// Within 20 m a tap on a home-nation citizen shows his name for 10 s and offers the passport
// check; a second tap while the name shows withdraws both. A tap on a person of another nation
// picks nobody.
TEST(Identity, ATapOnACitizenShowsHisNameAndOffersThePassportCheck) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& citizen = PersonAt(w, "Civilian", {0, 1, 6});
    w.Seconds(4.5);                            // the distance switch's near check shows his touch collider
    ASSERT_TRUE(citizen.NearPlayer);
    Object& check = w.Find("PassportCheckUI");
    CivilianManager& civilians = *CivilianManager::Instance;

    TapOn(w, citizen);
    EXPECT_TRUE(LabelShown(citizen));
    EXPECT_TRUE(check.ActiveSelf());
    EXPECT_TRUE(Listed(civilians.ActiveCitizens, citizen));
    EXPECT_EQ(civilians.ActiveCitizenMain.Get(), &citizen.GetObject());
    w.Seconds(9.8);
    EXPECT_TRUE(LabelShown(citizen));
    w.Seconds(0.3);
    EXPECT_FALSE(LabelShown(citizen));
    EXPECT_FALSE(check.ActiveSelf()) << "the passport panels close 10 s after the tap";

    TapOn(w, citizen);
    ASSERT_TRUE(LabelShown(citizen));
    w.Seconds(2);
    TapOn(w, citizen);
    EXPECT_FALSE(LabelShown(citizen));
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_FALSE(Listed(civilians.ActiveCitizens, citizen));

    SoldierMotor& foreigner = PersonAt(w, "Civilian", {2, 1, 7});
    foreigner.FromSoldierAI->Faction = 3;
    w.Seconds(4.5);
    TapOn(w, foreigner);
    EXPECT_FALSE(LabelShown(foreigner));
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_FALSE(Listed(civilians.ActiveCitizens, foreigner));
}

// The help tips count every tap on a person near him, a citizen's or a foreigner's alike; a person
// beyond the reach of a tap (20 m) is not touched and not counted.
TEST(Identity, EveryTapOnAPersonWithinReachIsCountedForTheHelpTips) {
    TestWorld w = EnterCitizenField();
    // The help tips are the nation layer's: their manager stands here as it stands there.
    const HelpManager& help = *w->CreateObject("HelpManager").AddComponent<HelpManager>();
    SoldierMotor& citizen = PersonAt(w, "Civilian", {0, 1, 6});
    SoldierMotor& foreigner = PersonAt(w, "Civilian", {1.5f, 1, 10});
    foreigner.FromSoldierAI->Faction = 3;
    SoldierMotor& distant = PersonAt(w, "Civilian", {-4, 1, 26});
    w.Seconds(4.5);                            // the distance switch's near check
    ASSERT_TRUE(citizen.NearPlayer);
    ASSERT_TRUE(foreigner.NearPlayer);
    ASSERT_FALSE(distant.NearPlayer);
    struct Case {
        const char* Name;
        SoldierMotor* Person;
        int Counted;
    };
    // The citizen's passport check panel, once up, lies over the others on the screen: he is last.
    for (const Case& c : {Case{"the foreigner", &foreigner, 1}, Case{"the man 26 m off", &distant, 1},
                          Case{"the citizen", &citizen, 2}, Case{"the citizen again", &citizen, 3}}) {
        SCOPED_TRACE(c.Name);
        TapOn(w, *c.Person);
        EXPECT_EQ(help.CiviliansClicked, c.Counted);
    }
    EXPECT_FALSE(LabelShown(distant));
}

// A police officer on screen 6 m from the citizen, and the police called on the citizen as a
// player calls them: a tap on him opens the passport check, a tap on its police button sends the
// officer to where he stands.
SoldierMotor& PoliceCalledOn(TestWorld& w, SoldierMotor& citizen) {
    SoldierMotor& officer = PersonAt(w, "PoliceOfficer", citizen.GetTransform().Position() + Vector3(6, 0, 0));
    w.Seconds(4.5);                            // the distance switch's near check shows his touch collider
    TapOn(w, citizen);
    ui::Click(w.Find("CallPoliceButton"));
    w.Frames(1);
    return officer;
}

TEST(Arrest, AnArrestedCitizenIsInPrisonAndAtHisHomesDoor600sLater) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& citizen = PersonAt(w, "Civilian", {-3, 1, 12});
    citizen.HomeBuilding = w.Find("Home").GetComponent<BuildingControl>();
    citizen.Opmode = 5;                        // he waits for the police, as the call leaves him
    const SoldierMotor& officer = PoliceCalledOn(w, citizen);
    ASSERT_EQ(officer.FromSoldierAI->PoliceOfficerCriminalTarget.Get(), &citizen);
    for (int frame = 0; frame < 150 && !citizen.InPrison; ++frame) w.Frames(1);
    ASSERT_TRUE(citizen.InPrison);
    w.Frames(1);
    EXPECT_EQ(TextLine(w), "Citizen Arrested");
    const Vector3 cell = w.Find("Cell0").GetTransform().Position();
    const double arrested = w->Now();
    EXPECT_LT(glm::distance(citizen.GetTransform().Position(), cell), 2.f);
    EXPECT_TRUE(Listed(PoliceManager::Instance->ArrestedCitizens, citizen));
    EXPECT_EQ(PrisonManager::Instance->PrisonerCountTotal, 1);

    w.Seconds(595 - (w->Now() - arrested));
    EXPECT_TRUE(citizen.InPrison);
    w.Seconds(10);
    EXPECT_FALSE(citizen.InPrison);
    EXPECT_FALSE(Listed(PoliceManager::Instance->ArrestedCitizens, citizen));
    EXPECT_EQ(PrisonManager::Instance->PrisonerCountTotal, 0);
    EXPECT_TRUE(w.Find("CellBlock0").GetComponent<PrisonCellBlockControl>()->PrisonersInCellBlock.empty());
    EXPECT_LT(glm::distance(citizen.GetTransform().Position(), w.Find("HomeDoor").GetTransform().Position()), 6.f);
}

// A full prison takes nobody in: then the citizen is no arrest at all, neither listed nor released
// nor paid for, and the officer reports nothing.
TEST(Arrest, IntoAFullPrisonNobodyIsArrested) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& inmate = PersonAt(w, "Civilian", {20, 1, 80});
    PrisonCellBlockControl& block = *w.Find("CellBlock0").GetComponent<PrisonCellBlockControl>();
    block.PrisonersInCellBlock.assign(PrisonCellBlockControl::Places, Ref<SoldierMotor>(&inmate));
    SoldierMotor& citizen = PersonAt(w, "Civilian", {-3, 1, 12});
    citizen.ForeignFactionVisaStamps = {3, 3, 3};      // a spy, were he taken
    citizen.Opmode = 5;
    SoldierMotor& officer = PoliceCalledOn(w, citizen);
    ASSERT_TRUE(officer.FromSoldierAI->PoliceOfficerCriminalTarget);
    const float loyalty = Loyalty();
    // Watched until he reaches the spot, short of the nation's tick at 10 s.
    for (int i = 0; i < 40 && officer.FromSoldierAI->PoliceOfficerCriminalTarget; ++i) w.Seconds(0.1);
    EXPECT_FALSE(officer.FromSoldierAI->PoliceOfficerCriminalTarget) << "he gives up the order";
    EXPECT_FALSE(citizen.InPrison);
    EXPECT_FALSE(Listed(PoliceManager::Instance->ArrestedCitizens, citizen));
    EXPECT_EQ(block.PrisonersInCellBlock.size(), 24u);
    EXPECT_EQ(PrisonManager::Instance->PrisonerCountTotal, 0);
    EXPECT_NE(TextLine(w), "Citizen Arrested");
    EXPECT_EQ(ColourLine(w), "");
    EXPECT_FLOAT_EQ(Loyalty(), loyalty);
}

// With faction 4 at war, two of its stamps make the citizen a suspect 2 s after his arrest and
// three a spy, whatever order the stamps lie in.
TEST(Arrest, StampsOfANeighbourAtWarBringTheSuspicion2sLater) {
    struct Case {
        std::vector<int> Stamps;
        const char* Message;
        float Loyalty;                         // gained
    };
    const Case cases[] = {
        {{4, 3, 4}, "Foreign Loyalist Arrested", 0.03f},
        {{4, 5, 4}, "Foreign Loyalist Arrested", 0.03f},
        {{4, 3}, "", 0.f},
        {{3, 3, 3}, "", 0.f},                  // a stamp of a nation at peace
        {{4, 4, 4}, "Enemy Spy Arrested", 0.11f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stamps " << testing::PrintToString(c.Stamps));
        TestWorld w = EnterCitizenField();
        MinistryOfForeignAffairsManager::Instance->W_NationWar = true;   // faction 4
        SoldierMotor& citizen = PersonAt(w, "Civilian", {-10, 1, 30});
        citizen.ForeignFactionVisaStamps = c.Stamps;
        citizen.Female = true;                 // no rebel loyalist
        const float loyalty = Loyalty();
        citizen.SentToPrison();
        ASSERT_TRUE(citizen.InPrison);
        w.Seconds(1.9);
        EXPECT_EQ(ColourLine(w), "");
        w.Seconds(0.2);
        EXPECT_EQ(ColourLine(w), c.Message);
        EXPECT_NEAR(Loyalty() - loyalty, c.Loyalty, 1e-5f);
    }
}

// At peace, three stamps of one neighbour make a spy at once; the reward goes through the
// nation's clamped change, so loyalty never passes 1. A bearded man under 50 may be taken for a
// rebel loyalist (always at loyalty 0); at 50 or more, or a woman, never.
TEST(Arrest, AtPeaceSpiesAndRebelLoyalistsAreFoundAtOnce) {
    struct Case {
        std::vector<int> Stamps;
        bool Female;
        int Age;
        float LoyaltyBefore, LoyaltyAfter;
        const char* Message;
    };
    const Case cases[] = {
        {{5, 3, 5, 5}, true, 30, 0.98f, 1.f, "Foreign Spy Arrested"},
        {{5, 3, 5}, true, 30, 0.5f, 0.5f, ""},
        {{}, false, 40, 0.f, 0.05f, "Rebel Loyalist Arrested"},
        {{}, false, 50, 0.f, 0.f, ""},
        {{}, true, 20, 0.f, 0.f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Female ? "woman" : "man") << " of " << c.Age << ", stamps "
                                        << testing::PrintToString(c.Stamps));
        TestWorld w = EnterCitizenField();
        SoldierMotor& citizen = PersonAt(w, "Civilian", {-10, 1, 30});
        citizen.ForeignFactionVisaStamps = c.Stamps;
        citizen.Female = c.Female;
        citizen.Age = c.Age;
        citizen.BeardFactor = 1;
        NationManager::Instance->NationalRegimeLoyalty = c.LoyaltyBefore;
        for (int i = 0; i < (c.Age >= 50 ? 20 : 1); ++i) {
            citizen.InPrison = false;
            citizen.SentToPrison();
        }
        w.Frames(1);
        EXPECT_EQ(ColourLine(w), c.Message);
        EXPECT_FLOAT_EQ(Loyalty(), c.LoyaltyAfter);
    }
}

} // namespace
