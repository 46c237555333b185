// The war state: the war test over the whole code space, and the minute's step of drift,
// declarations and offers with its draws in order. The draws are scripted by replaying the one
// generator from a seed: the test finds a seed whose draws fall as the case needs and sets each
// relation so that the drift lands it exactly where the case wants it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/QuickTextUI.h"
#include "government/IntelManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RandomStreams.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "support/TestWorld.h"

namespace {

using M = MinistryOfForeignAffairsManager;

TestWorld EnterMinistry() {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/nation/foreign_ministry.json"));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the ministry failed: " << e.what();
    }
    w.Frames(1);
    return w;
}

M& Ministry() { return *M::Instance; }

const std::vector<std::string>& Intel() { return IntelManager::Instance->IntelTexts; }

bool Has(const std::vector<std::string>& reports, const std::string& text) {
    for (const std::string& r : reports)
        if (r == text) return true;
    return false;
}

std::string Headline(TestWorld& w) {
    if (!w.Find("QuickHeadlineTextDisplayUI").ActiveSelf()) return "";
    return w.Find("QuickHeadlineTextDisplay").GetComponent<Text>()->Value;
}

// The drift's ranges with no embassy, in the step's order: USA, Soviet Union, NW, W, SW, SE, E, NE.
constexpr float DriftLow[8] = {-0.04f, -0.024f, -0.05f, -0.04f, -0.06f, -0.08f, -0.05f, -0.025f};
constexpr float DriftHigh[8] = {0.038f, 0.025f, 0.05f, 0.04f, 0.06f, 0.08f, 0.05f, 0.025f};

struct Draws {
    float Drift[8];
    std::vector<float> Values;                 // the plain draws that follow, in order
};

// The step's draws from a seed: the eight drifts, then `values` draws in 0..1.
Draws Replay(uint32_t seed, int values) {
    RandomStreams::ShareOneStream(true);       // the ministry's step draws what is replayed here
    Random::Seed(seed);
    Draws d;
    for (int i = 0; i < 8; ++i) d.Drift[i] = Random::Range(DriftLow[i], DriftHigh[i]);
    for (int i = 0; i < values; ++i) d.Values.push_back(Random::Value());
    return d;
}

// The first seed whose draws the case accepts.
uint32_t SeedWhere(int values, const std::function<bool(const Draws&)>& accept) {
    for (uint32_t seed = 1; seed < 10000; ++seed)
        if (accept(Replay(seed, values))) return seed;
    ADD_FAILURE() << "no seed gives the draws the case needs";
    return 1;
}

// The relation that the drift turns into exactly `after`.
float RelationBefore(float after, float gain) {
    float r = after - gain;
    for (int i = 0; i < 16 && r + gain != after; ++i) r = std::nextafter(r, r + gain < after ? 10.f : -10.f);
    EXPECT_EQ(r + gain, after);
    return r;
}

// Runs the first minute's step from the given seed, the relations set just before it.
void StepOnce(TestWorld& w, uint32_t seed, const std::function<void(M&)>& set) {
    w.Seconds(59);
    set(Ministry());
    RandomStreams::ShareOneStream(true);
    Random::Seed(seed);
    w.Seconds(1.5);
}

TEST(ForeignWarState, TheWarTestIsTrueForTheRebelsFalseForHomeAndUnusedCodesAndFollowsTheFlagForTheRest) {
    TestWorld w = EnterMinistry();
    struct Flag {
        int Code;
        bool M::*War;
    };
    const Flag flags[] = {{3, &M::NW_NationWar},   {4, &M::W_NationWar},   {5, &M::SW_NationWar},
                          {6, &M::SE_NationWar},   {7, &M::E_NationWar},   {8, &M::NE_NationWar},
                          {10, &M::BlueEmpireWar}, {11, &M::RedEmpireWar}, {12, &M::NationsUnitedWar},
                          {13, &M::RoyalistWar}};
    for (const bool at : {false, true}) {
        SCOPED_TRACE(at ? "every flag set" : "every flag clear");
        for (const Flag& f : flags) Ministry().*f.War = at;
        EXPECT_TRUE(M::CheckFactionWarState(1));
        for (const int never : {2, 9, 14, 0, -1, 99}) EXPECT_FALSE(M::CheckFactionWarState(never)) << never;
        for (const Flag& f : flags) EXPECT_EQ(M::CheckFactionWarState(f.Code), at) << f.Code;
    }
    Ministry().NW_NationWar = false;
    EXPECT_TRUE(M::CheckFactionWarState(4)) << "each code reads its own flag";
    EXPECT_FALSE(M::CheckFactionWarState(3));
}

TEST(ForeignWarState, ANeighbourJustBelowATenthDeclaresWarAndOffersPeaceLaterOnlyWhileTheWarLasts) {
    for (const bool peaceSignedFirst : {false, true}) {
        SCOPED_TRACE(peaceSignedFirst ? "peace signed before the offer" : "still at war at the offer");
        // The NW's declaration draw, then the offer's delay.
        const uint32_t seed = SeedWhere(1, [](const Draws& d) { return d.Values[0] < 0.5f; });
        const Draws draws = Replay(seed, 1);
        const float delay = Random::Range(300.f, 1200.f);      // the next draw after the replay's

        TestWorld w = EnterMinistry();
        StepOnce(w, seed, [&](M& m) {
            m.NW_NationEmbassyAllowed = true;
            m.NW_NationRelation = RelationBefore(0.0999f, draws.Drift[2]);
        });
        M& m = Ministry();
        EXPECT_TRUE(m.NW_NationWar);
        EXPECT_EQ(m.NW_NationRelation, 0.f);
        EXPECT_FALSE(m.NW_NationEmbassyAllowed);
        EXPECT_EQ(m.NW_NationEmbassyFactor, 0.f);
        EXPECT_FALSE(w.Find("DeclareWarButtonNW").ActiveSelf());
        EXPECT_TRUE(w.Find("DeclareWarButtonW").ActiveSelf()) << "only the declaring power's button goes";
        ASSERT_FALSE(Intel().empty());
        EXPECT_EQ(Intel().back(), "North-West Nation (TUN) has declared War on Quelmira!");
        EXPECT_EQ(Headline(w), "TUN has declared War!");
        EXPECT_FALSE(m.W_NationWar || m.BlueEmpireWar || m.RedEmpireWar) << "the others stay at peace";

        // Kept far below the step's own offer threshold, so only the delayed offer can show the button.
        m.NW_NationRelation = -10.f;
        const std::string offer = "TUN is offering Peace. Ministry of Foreign Affiars is awaiting you decision.";
        w.Seconds(delay - 2.5);
        EXPECT_FALSE(w.Find("MakePeaceButtonNW").ActiveSelf());
        EXPECT_FALSE(Has(Intel(), offer));
        if (peaceSignedFirst) {
            m.NW_NationWar = false;            // the treaty, as the panel signs it
            m.NW_NationRelation = 5.f;
        }
        w.Seconds(2);
        EXPECT_EQ(w.Find("MakePeaceButtonNW").ActiveSelf(), !peaceSignedFirst);
        EXPECT_EQ(Has(Intel(), offer), !peaceSignedFirst);
    }
}

// A relation of exactly the single-precision 0.1 lies above a tenth: it draws nothing and declares
// nothing, so the first draw falls to the west neighbour just below a tenth.
TEST(ForeignWarState, ASinglePrecisionTenthDoesNotQualifyAndTakesNoDraw) {
    const uint32_t seed = SeedWhere(2, [](const Draws& d) { return d.Values[0] < 0.5f && d.Values[1] >= 0.5f; });
    const Draws draws = Replay(seed, 0);
    TestWorld w = EnterMinistry();
    StepOnce(w, seed, [&](M& m) {
        m.NW_NationRelation = RelationBefore(0.1f, draws.Drift[2]);
        m.W_NationRelation = RelationBefore(0.0999f, draws.Drift[3]);
    });
    EXPECT_FALSE(Ministry().NW_NationWar);
    EXPECT_EQ(Ministry().NW_NationRelation, 0.1f);
    EXPECT_TRUE(w.Find("DeclareWarButtonNW").ActiveSelf());
    EXPECT_TRUE(Ministry().W_NationWar);
    EXPECT_EQ(Headline(w), "ALG has declared War!");
}

TEST(ForeignWarState, TheUSADeclaringWarAlwaysSendsItsBombersToTheBarracksNearThePlayer) {
    // The USA's declaration draw, the offer's delay, then the coastal landing's draw on either side of 0.6.
    for (const bool landing : {true, false}) {
        SCOPED_TRACE(landing ? "the landing drawn" : "no landing drawn");
        const uint32_t seed = SeedWhere(3, [landing](const Draws& d) {
            return d.Values[0] < 0.5f && (d.Values[2] < 0.6f) == landing;
        });
        TestWorld w = EnterMinistry();
        StepOnce(w, seed, [](M& m) { m.BlueEmpireRelation = 0.05f; });
        EXPECT_TRUE(Ministry().BlueEmpireWar);
        EXPECT_EQ(Ministry().BlueEmpireRelation, 0.f);
        EXPECT_FALSE(w.Find("DeclareWarButtonBlueEmpire").ActiveSelf());
        EXPECT_EQ(Intel().back(), "USA has declared War on Quelmira!");
        EXPECT_EQ(Headline(w), "USA has declared War!");

        w.Seconds(11);
        int bombed = 0;
        for (const std::string& r : Intel()) bombed += r == "A Barracks has been bombed by the US Airforce.";
        EXPECT_EQ(bombed, 4) << "four aircraft, each reporting its pass";
    }
}

} // namespace

// In the nation scene the ministry menu's foreign-affairs entry opens the panel with the powers'
// standing; its declare-war button for the north-west neighbour starts that war, and Back closes it.
TEST(ForeignAffairsPanel, TheMinistryMenuOpensThePanelWhereATapDeclaresWarAndBackClosesIt) {
    TestWorld w = TestWorld::Load("GameMainNew");
    w.Frames(2);
    ASSERT_FALSE(w.Find("MinistryOfForeignAffairsMainUI").ActiveSelf());
    ui::Click(w.Find("ForeignAffairsMinistryButton"));
    ASSERT_TRUE(w.Find("MinistryOfForeignAffairsMainUI").ActiveSelf());
    EXPECT_EQ(w.Find("RelationNationNW").GetComponent<Text>()->Value, "Neutral") << "refreshed as it opens";
    EXPECT_EQ(w.Find("RelationRedEmpire").GetComponent<Text>()->Value, "Good");

    ui::Click(w.Find("DeclareWarButtonNW"));
    EXPECT_TRUE(Ministry().NW_NationWar);
    EXPECT_EQ(w.Find("RelationNationNW").GetComponent<Text>()->Value, "War!");
    EXPECT_FALSE(w.Find("DeclareWarButtonNW").ActiveSelf());

    ui::Click(w.Find("ForeignAffairsBackButton"));
    EXPECT_FALSE(w.Find("MinistryOfForeignAffairsMainUI").ActiveSelf());
}
