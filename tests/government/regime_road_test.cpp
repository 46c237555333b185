// The regime's forces on a new Soviet game's own road, by taps from the first scene: the main
// menu's new game into the nation layer, the inbox's welcome report read by its HUD button, and
// the player walking into the home forts east of the capital and the air base in the far east,
// buying at each the orders its base panel offers.
#include <gtest/gtest.h>

#include <string>

#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "front/StrongholdManager.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/NationalBankManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

TestWorld NewSovietGame() {
    TestWorld w = TestWorld::Empty();
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "NewGameButton");
    Tap(w, "ConfirmBranchButton");
    Tap(w, "JoinArmyButton");
    w.Frames(2);
    EXPECT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMainNew");
    return w;
}

// The fort he stepped into last and still stands in.
bool InFort(TestWorld& w, const char* name) {
    const StrongholdManager* strongholds = StrongholdManager::Instance;
    return strongholds && strongholds->ActiveStronghold && strongholds->ActiveStronghold->Name == name &&
           w.Find("FortUI").ActiveInHierarchy();
}

// A fort that side 1 held for a moment as he came in shows him no panel, though his coming takes it
// back: he steps out the way he came and in again, as a player would.
void WalkInto(TestWorld& w, const char* fort) {
    const Vector3 at = w.Find(fort).GetTransform().Position();
    for (int entry = 0; entry < 3; ++entry) {
        const Vector3 from = walk_to::PlayerAt();
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return InFort(w, fort) || walk_to::Level(walk_to::PlayerAt(), at) < 6.f; }));
        if (InFort(w, fort)) return;
        Vector3 back = from - at;
        back.y = 0.f;
        const Vector3 out = at + 22.f * glm::normalize(back);
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, out, [&] { return walk_to::Level(walk_to::PlayerAt(), out) < 2.f; }));
    }
    ASSERT_TRUE(InFort(w, fort)) << "in " << fort << " with its panel";
}

} // namespace

TEST(RegimeRoad, ANewGameReadsItsWelcomeAndBuysEachOrderAtItsFort) {
    TestWorld w = NewSovietGame();
    w.Seconds(4.9);
    EXPECT_FALSE(Shown(w, "IntelButton")) << "nothing waits before 5 s";
    w.Seconds(0.2);
    ASSERT_TRUE(Shown(w, "IntelButton"));
    EXPECT_EQ(TextOf(w, "IntelCountText"), "1");
    Tap(w, "IntelButton");
    ASSERT_TRUE(Shown(w, "IntelOpenUI"));
    EXPECT_EQ(TextOf(w, "IntelHeaderText"), "Quelmira City, 1969:");
    EXPECT_EQ(TextOf(w, "IntelText").rfind("Great Leader, may your wise guidance", 0), 0u);
    Tap(w, "IntelButton");
    EXPECT_FALSE(Shown(w, "IntelOpenUI"));
    EXPECT_FALSE(Shown(w, "IntelButton")) << "read and closed, nothing waits";

    // The treasury's budget runs on as he walks: each purchase is counted from the money before it.
    NationalBankManager& bank = *NationalBankManager::Instance;
    RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    const auto buy = [&](const char* button, float price) {
        bank.Dinars = 100.f;
        Tap(w, button);
        EXPECT_FLOAT_EQ(bank.Dinars, 100.f - price) << button;
    };
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    // South-west past the officers' quarter, then into the fort.
    const Vector3 bend{-195.f, 2.f, -75.f};
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, bend, [&] { return walk_to::Level(walk_to::PlayerAt(), bend) < 5.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkInto(w, "FortQasr"));
    ASSERT_TRUE(Shown(w, "FortUI"));
    EXPECT_TRUE(Shown(w, "TankOrdersUI"));
    EXPECT_FALSE(Shown(w, "ArtilleryOrdersUI"));
    buy("BMP1Button", 4.f);
    buy("T55Button", 3.5f);
    EXPECT_EQ(regime.TanksDeployedReg0.size(), 2u) << "a BMP-1 and a T-55 of region 0";

    ASSERT_NO_FATAL_FAILURE(WalkInto(w, "FortJebel"));
    EXPECT_TRUE(Shown(w, "ArtilleryOrdersUI"));
    EXPECT_FALSE(Shown(w, "TankOrdersUI"));
    buy("BM21GradButton", 2.5f);
    EXPECT_EQ(regime.ArtilleryDeployedInRegions[0], 1);

    ArmyAirforceBarracksControl& airbase = *w.Find("AirBaseSirteBase").GetComponent<ArmyAirforceBarracksControl>();
    const std::size_t parked = airbase.AircraftsStationed.size();
    // The air base lies 400 m off in the far east: he is driven out to its gate and walks in. The
    // north-east rebel camp's men may be out 75 m north of it, so the gate is 12 m from its middle.
    const Vector3 gate = w.Find("AirBaseSirte").GetTransform().Position() + Vector3(-12.f, 0.05f, 0.f);
    PlayerMotor::Instance->PlayerRigidbody->Teleport(gate, Math::Euler({0.f, 90.f, 0.f}));
    w.Seconds(9);
    ASSERT_NO_FATAL_FAILURE(WalkInto(w, "AirBaseSirte"));
    EXPECT_TRUE(Shown(w, "AirbaseOrdersUI"));
    buy("Mig23Button", 6.f);
    EXPECT_GE(airbase.AircraftsStationed.size(), parked + 1) << "the MiG-23 bought, besides the one placed as he came";
}
