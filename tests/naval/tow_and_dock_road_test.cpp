// The harbour scene (entered as --scene enters it): at the Volkhov's helm the player noses into the
// barge Barge7 off her port bow and takes it in tow by the button; wrecked in tow, the barge is
// salvaged when he sails into his side's dock, whose panel then opens; he repairs, coals, takes
// shells and builds a mortar barge by its buttons, tows the new barge and lets it go again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camp/ResManager.h"
#include "frame/QuickTextUI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/IroncladMotor.h"
#include "naval/UnionNavyManager.h"
#include "naval/at_the_helm.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

namespace {

using at_the_helm::Tap;

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

std::string Headline() {
    QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickHeadlineTextDisplayUI->ActiveSelf() ? q.QuickHeadlineTextDisplay->Value : "";
}

// Full ahead, the helm put over by the keys towards a point, until the test is met.
template <typename Until> bool SailTowards(TestWorld& w, const IroncladControl& ship, Vector3 goal, Until until, double seconds) {
    w.PressKey("w");
    const char* held = nullptr;
    bool met = false;
    for (double t = 0.; t < seconds && !(met = until()); t += 0.1) {
        const Transform& s = ship.GetTransform();
        Vector3 d = goal - s.Position();
        d.y = 0.f;
        const Vector3 bow = s.Forward();
        const float turn = glm::degrees(std::atan2(glm::cross(bow, d).y, glm::dot(bow, d)));   // + to starboard
        const char* want = turn > 4.f ? "d" : turn < -4.f ? "a" : nullptr;
        if (want != held) {
            if (held) w.ReleaseKey(held);
            if (want) w.PressKey(want);
            held = want;
        }
        w.Seconds(0.1);
    }
    if (held) w.ReleaseKey(held);
    w.ReleaseKey("w");
    return met;
}

} // namespace

TEST(HarbourRoad, HeTowsABargeSalvagesItsWreckAtHisDockWorksTheDockPanelAndLetsATowGo) {
    TestWorld w = TestWorld::Load("Harbour");
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    IroncladControl& volkhov = at_the_helm::Volkhov(w);
    IroncladControl& barge = *w.Find("Barge7").GetComponent<IroncladControl>();
    UnionNavyManager& navy = *UnionNavyManager::Instance;
    ResManager& stocks = *ResManager::Instance;

    ASSERT_TRUE(SailTowards(w, volkhov, barge.GetTransform().Position(), [&] { return Shown(w, "TowBargeButton"); }, 30.))
        << "touching the barge offers the tow";
    EXPECT_EQ(IroncladManager::Instance->ActiveBarge.Get(), &barge.GetObject());
    Tap(w, "TowBargeButton");
    EXPECT_EQ(volkhov.BargeTowed.Get(), &barge.GetObject());
    EXPECT_TRUE(barge.Towed);
    EXPECT_EQ(barge.IroncladTowing.Get(), &volkhov.GetObject());
    EXPECT_FALSE(Shown(w, "TowBargeButton"));
    EXPECT_TRUE(Shown(w, "MortarBargeUI"));
    EXPECT_FALSE(Shown(w, "MineButton"));

    // Wrecked by the enemy in tow, it floats on behind her.
    barge.HP = 0.f;
    barge.UpdateHP();
    ASSERT_TRUE(barge.Destroyed);
    const float iron = stocks.Iron;
    const std::size_t barges = navy.MortarBarges.size();
    ASSERT_TRUE(SailTowards(w, volkhov, w.Find("DockUnion").GetTransform().Position(),
                            [&] { return Shown(w, "DockMainUI"); }, 90.))
        << "his dock's water opens its panel";
    EXPECT_TRUE(Shown(w, "DockMainMenuUI"));
    EXPECT_EQ(Headline(), "Wreck salvaged! +50 Iron");
    EXPECT_FLOAT_EQ(stocks.Iron, iron + 50.f);
    EXPECT_EQ(navy.MortarBarges.size(), barges - 1);
    w.Frames(2);
    EXPECT_EQ(w.TryFind("Barge7"), nullptr) << "the wreck is gone";
    EXPECT_FALSE(volkhov.BargeTowed);
    EXPECT_FALSE(Shown(w, "MortarBargeUI")) << "the panels as untowed";
    EXPECT_TRUE(Shown(w, "MineButton"));

    // Repair and resupply: she comes in at 40 hit points, 30 coal and a few shells, with 50 stone.
    volkhov.HP = 40.f;
    volkhov.Coal = 30.f;
    volkhov.CannonShells = 3;
    stocks.Stone = 50.f;
    Tap(w, "ResupplyAndRepairButton");
    ASSERT_TRUE(Shown(w, "RepairResupplyMenuUI"));
    for (const char* button : {"RepairShipButton", "ResupplyCoalButton", "ResupplyCannonShellsButton", "ResupplyMinesButton"})
        Tap(w, button);
    EXPECT_FLOAT_EQ(volkhov.HP, 100.f);
    EXPECT_FLOAT_EQ(volkhov.Coal, 100.f);
    EXPECT_FLOAT_EQ(stocks.Stone, -20.f);
    EXPECT_EQ(volkhov.CannonShells, volkhov.MaxCannonShells);
    Tap(w, "RepairResupplyBackButton");
    EXPECT_FALSE(Shown(w, "RepairResupplyMenuUI"));

    // Exactly a mortar barge's price: only that button is usable, and the build leaves nothing.
    stocks.Iron = static_cast<float>(navy.MortarBargeCostIron);
    stocks.Wood = static_cast<float>(navy.MortarBargeCostWood);
    Tap(w, "BuildShipsButton");
    EXPECT_FALSE(Shown(w, "DockMainButtons"));
    ASSERT_TRUE(Shown(w, "BuildShipButtonsUnion"));
    EXPECT_FALSE(Shown(w, "BuildShipButtonsCSA"));
    EXPECT_TRUE(w.Find("BuildMortarBargeButtonUnion").GetComponent<Button>()->Interactable);
    EXPECT_FALSE(w.Find("BuildIroncladButtonUnion").GetComponent<Button>()->Interactable);
    Tap(w, "BuildMortarBargeButtonUnion");
    EXPECT_FLOAT_EQ(stocks.Iron, 0.f);
    EXPECT_FLOAT_EQ(stocks.Wood, 0.f);
    ASSERT_EQ(navy.MortarBarges.size(), barges);
    Object& built = *navy.MortarBarges.back();
    const Vector3 marker = w.Find("DockUnion").GetTransform().TransformPoint({-8.f, 0.f, 0.f});
    EXPECT_LT(glm::length(built.GetTransform().Position() - marker), 0.5f) << "launched at the dock's marker";
    Tap(w, "BuildBackButtonUnion");
    EXPECT_TRUE(Shown(w, "DockMainButtons"));
    EXPECT_FALSE(Shown(w, "BuildShipButtonsUnion"));

    // The new barge is offered for the tow like the first, taken, and let go.
    IroncladControl& second = *built.GetComponent<IroncladControl>();
    ASSERT_TRUE(SailTowards(w, volkhov, built.GetTransform().Position(), [&] { return Shown(w, "TowBargeButton"); }, 40.))
        << "a tow is offered again after the salvage";
    Tap(w, "TowBargeButton");
    ASSERT_TRUE(second.Towed);
    Tap(w, "DetachBargeButton");
    EXPECT_FALSE(second.Towed);
    EXPECT_FALSE(second.IroncladTowing);
    EXPECT_FALSE(second.FromIroncladMotor->TowingIroncladMotor);
    EXPECT_FALSE(volkhov.BargeTowed);
    EXPECT_FALSE(Shown(w, "MortarBargeUI"));
    EXPECT_TRUE(Shown(w, "MineButton"));
}
