// Plantation fields in the nation layer's labour camp, planted by the overseer's field buttons where
// the player stands and worked by labourers: the grow cycle pass by pass, labourers leaving in the
// harvest, and the placement check that keeps a new field off another.
#include <gtest/gtest.h>

#include <string>

#include "camp/FieldControl.h"
#include "camp/FieldLocationChecker.h"
#include "camp/FieldManager.h"
#include "frame/QuickTextUI.h"
#include "frame/labour_camp.h"
#include "government/HumanMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

void Tap(TestWorld& w, const char* name) { ui::Click(w.Find(name)); }

// He opens the overseer's page, plants a cotton field by its button where he stands and shuts it.
FieldControl& PlantCotton(TestWorld& w) {
    Tap(w, "OverseerButton");
    Tap(w, "BuildFieldButton1");
    Tap(w, "OverseerBackButton");
    return *FieldManager::Instance->ActiveField->GetComponent<FieldControl>();
}

// A labourer set down in the field who stays where he stands.
Object& LabourerIn(TestWorld& w, const FieldControl& field, float dx) {
    Object& man = w.Spawn("Labourer", field.GetTransform().Position() + Vector3(dx, 0.f, 3.f));
    man.GetComponent<HumanMotor>()->MoveActivity = 0.f;
    return man;
}

std::string Message(TestWorld& w) {
    const Text* line = QuickTextUI::Instance ? QuickTextUI::Instance->QuickTextDisplay.Get() : nullptr;
    return line ? line->Value : "";
}

// Seconds since the field was planted: each pass of its timer comes a whole second after the last.
void PassesTo(TestWorld& w, double& now, double pass) {
    w.Seconds(pass + 0.5 - now);
    now = pass + 0.5;
}

} // namespace

TEST(Fields, TwoLabourersRipenAFieldInEightyPassesAndBringInItsYieldByThe105th) {
    TestWorld w = EnterLabourCamp();
    w.Seconds(1);
    FieldControl& field = PlantCotton(w);
    LabourerIn(w, field, -1.f);
    LabourerIn(w, field, 1.f);
    double now = 0.0;
    struct Step {
        double pass;
        float maturity, yield;
        bool ploughed, seedlings, crop;
    };
    const Step steps[] = {
        {1, 1, 0, true, false, false},  {5, 5, 0, true, false, false},    {6, 6, 0, true, true, false},
        {14, 14, 0, true, true, false}, {15, 15, 0, true, true, true},    {79, 79, 0, true, true, true},
        {80, 80, 2, true, true, true},  {81, 81, 4, true, true, true},    {104, 104, 50, true, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.pass);
        PassesTo(w, now, s.pass);
        EXPECT_EQ(field.SlavesWorking, 2);
        EXPECT_FLOAT_EQ(field.Maturity, s.maturity);
        EXPECT_FLOAT_EQ(field.Yield, s.yield);
        EXPECT_EQ(field.TerrainTexChanged, s.ploughed);
        EXPECT_EQ(field.SeedlingsPlanted, s.seedlings);
        EXPECT_EQ(field.SeedlingsRemoved, s.crop);
    }
    EXPECT_NE(Message(w), "Field Harvested");
    PassesTo(w, now, 105);
    EXPECT_EQ(Message(w), "Field Harvested");
    EXPECT_FLOAT_EQ(field.Maturity, 0.f);
    EXPECT_FLOAT_EQ(field.Yield, 0.f);
    EXPECT_FALSE(field.SeedlingsPlanted);
    EXPECT_TRUE(field.TerrainTexChanged) << "the ground stays ploughed";
}

// One labourer switched off inside the field gives no exit; the field counts only those present.
TEST(Fields, InTheHarvestALabourerGoneBringsInOneAStepAndWithBothGoneNothingMore) {
    TestWorld w = EnterLabourCamp();
    w.Seconds(1);
    FieldControl& field = PlantCotton(w);
    Object& first = LabourerIn(w, field, -1.f);
    Object& second = LabourerIn(w, field, 1.f);
    double now = 0.0;
    PassesTo(w, now, 82);
    ASSERT_FLOAT_EQ(field.Yield, 6.f);
    first.SetActive(false);
    PassesTo(w, now, 85);
    EXPECT_EQ(field.SlavesWorking, 1);
    EXPECT_FLOAT_EQ(field.Yield, 9.f);
    second.GetComponent<Rigidbody>()->Teleport(field.GetTransform().Position() + Vector3(40.f, 0.f, 0.f),
                                               Quaternion(1.f, 0.f, 0.f, 0.f));
    PassesTo(w, now, 88);
    EXPECT_EQ(field.SlavesWorking, 0);
    const float yield = field.Yield, maturity = field.Maturity;
    PassesTo(w, now, 92);
    EXPECT_FLOAT_EQ(field.Yield, yield);
    EXPECT_FLOAT_EQ(field.Maturity, maturity) << "nothing ripens further without hands";
}

TEST(Fields, ASecondFieldOnTheFirstIsRefusedAndAWalkClearOfItPlantsIt) {
    TestWorld w = EnterLabourCamp();
    w.Seconds(1);
    FieldManager& fields = *FieldManager::Instance;
    PlantCotton(w);
    w.Seconds(1.5);
    EXPECT_TRUE(fields.NoSpaceToPlantField) << "his corners stand in the field just planted";
    PlantCotton(w);
    EXPECT_EQ(fields.FieldIdCount, 1);
    EXPECT_EQ(Message(w), "No room for a field here");

    PlayerMotor::Instance->PlayerRigidbody->Teleport(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, 20.f),
                                                     Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Seconds(1.5);
    EXPECT_FALSE(fields.NoSpaceToPlantField);
    PlantCotton(w);
    EXPECT_EQ(fields.FieldIdCount, 2);
    EXPECT_EQ(fields.CottonFields.size(), 2u);
}
