// The hidden fields and the oil and water stores: what a new game draws, what a campaign save
// writes and a resume rebuilds, the oil flowing from connected wells into the store every 10 s,
// the refinery and year rules, the oil warning and its cool-down, the water recount, and the
// presses at a rig.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "government/IntelManager.h"
#include "government/MinistryOfOilManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilDrillingRig.h"
#include "nation/OilField.h"
#include "nation/OilFieldManager.h"
#include "nation/OilManager.h"
#include "nation/OilRefinery.h"
#include "nation/OilTank.h"
#include "nation/OilWell.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "persistence/SaveManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "support/TestWorld.h"

namespace {

// Follows hidden fields and the oil and water totals through new games, saves and resumes, using
// two scenes: one starts fresh, the other restores from stored keys. Start picks the scene and
// runs one frame, after which the tests step the clock around the store's 10 s tick. For a resume,
// the field keys are copied out of the first world's store and put into the second before its
// scene loads. Wells refer to fields by number, so a field's place in the list, its IDnr and the
// saved link have to agree.
constexpr const char* NewGame = "tests/scenes/nation/fields_store.json";
constexpr const char* Resumed = "tests/scenes/nation/fields_resumed.json";

OilFieldManager& Fields() { return *OilFieldManager::Instance; }
OilManager& Oil() { return *OilManager::Instance; }
OilWell& Well(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<OilWell>(); }

// The field keys of a store: the links are whole numbers, the rest floats.
struct SavedFields {
    std::map<std::string, float> Floats;
    std::map<std::string, int> Ints;

    // Sorts the keys by name because each type has its own getter: OilfieldPosX0 is read as a
    // float, and OilWellOilfieldIDnr0 as a whole number. Keys without "field" in lower case are
    // left out, so the resumed world gets nothing else from the save.
    static SavedFields Take() {
        SavedFields saved;
        for (const std::string& key : Prefs::Keys()) {
            if (key.find("field") == std::string::npos) continue;
            if (key.find("IDnr") != std::string::npos) saved.Ints[key] = Prefs::GetInt(key);
            else saved.Floats[key] = Prefs::GetFloat(key);
        }
        return saved;
    }
    void Put() const {
        for (const auto& [key, value] : Floats) Prefs::SetFloat(key, value);
        for (const auto& [key, value] : Ints) Prefs::SetInt(key, value);
    }
};

// A new game, or a campaign resumed from a store that holds what was saved (the reader's flag is
// up from the start).
TestWorld Start(int startYear = 1969, const SavedFields* saved = nullptr) {
    TestWorld w = saved ? TestWorld::Empty() : TestWorld::Load(NewGame);
    if (saved) {
        // The keys must be in the store before the scene loads, because the fields are rebuilt as
        // it starts.
        saved->Put();
        w->LoadSceneNow(TestWorld::SourcePath(Resumed));
    }
    // Set after the scene has loaded but before its first frame, so the rules that depend on the
    // year see it from the first update on.
    if (GameManager::Instance) GameManager::Instance->StartYear = startYear;
    w.Frames(1);
    return w;
}

// Counts reports that begin with the warning; find returning 0 means a match at the very start of
// the text.
size_t OilWarnings() {
    size_t n = 0;
    for (const std::string& report : IntelManager::Instance->IntelTexts)
        if (report.find("Oil for Electricity production is running out.") == 0) ++n;
    return n;
}

// A plain copy of a field's placement and contents, so it stays valid after the world that held
// the field has gone.
struct Geometry {
    Vector3 Position, Scale;
    float Yaw = 0.f, Amount = 0.f;
};

// The pointer to member picks which amount to read, so one template serves OilField::Oil and
// WaterField::Water.
template <typename Field> std::vector<Geometry> GeometryOf(const std::vector<Ref<Field>>& fields, float Field::*amount) {
    std::vector<Geometry> out;
    for (const Ref<Field>& f : fields) {
        const Transform& t = f->GetTransform();
        out.push_back({t.Position(), t.LocalScale(), t.LocalEulerAngles().y, (*f).*amount});
    }
    return out;
}

// Compares by index, so a resume that brought back the right fields in another order would fail.
// The size check is fatal because the loop indexes both lists by the length of the first.
void ExpectSameGeometry(const std::vector<Geometry>& a, const std::vector<Geometry>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(a[i].Position[k], b[i].Position[k], 1e-2f);
            EXPECT_NEAR(a[i].Scale[k], b[i].Scale[k], 1e-2f);
        }
        EXPECT_NEAR(a[i].Yaw, b[i].Yaw, 1e-2f);
        EXPECT_FLOAT_EQ(a[i].Amount, b[i].Amount);
    }
}

} // namespace

// The draws are random, so the test checks ranges and fixed proportions over all 125 fields
// instead of exact values.
TEST(HiddenFields, ANewGameDrawsTheFieldsWithinTheirDepthsAndShapesAndKeepsThemInMemory) {
    TestWorld w = Start();
    ASSERT_EQ(Fields().OilFields.size(), 100u);
    ASSERT_EQ(Fields().WaterFields.size(), 25u);
    for (int i = 0; i < 100; ++i) {
        const OilField& f = *Fields().OilFields[i];
        const Vector3 scale = f.GetTransform().LocalScale();
        // The number equals the place in the list, which is what lets a saved link find its field
        // again.
        EXPECT_EQ(f.IDnr, i);
        EXPECT_TRUE(f.Depth >= -2000.f && f.Depth <= -500.f) << f.Depth;
        EXPECT_TRUE(scale.z >= 500.f && scale.z <= 1200.f) << scale.z;
        // Width follows length: an oil field 1200 long is 600 wide, while a water field has a
        // quarter, so 4000 long gives 1000 wide.
        EXPECT_FLOAT_EQ(scale.x, 0.5f * scale.z);
        EXPECT_TRUE(f.Oil >= 5000.f && f.Oil < 100000.f) << f.Oil;
        EXPECT_TRUE(f.Pressure >= 0.f && f.Pressure <= 1000.f);
    }
    for (int i = 0; i < 25; ++i) {
        const WaterField& f = *Fields().WaterFields[i];
        const Vector3 scale = f.GetTransform().LocalScale();
        EXPECT_EQ(f.IDnr, i);
        EXPECT_TRUE(f.Depth >= -1600.f && f.Depth <= -800.f) << f.Depth;
        EXPECT_TRUE(scale.z >= 1500.f && scale.z <= 4000.f) << scale.z;
        EXPECT_FLOAT_EQ(scale.x, 0.25f * scale.z);
        EXPECT_TRUE(f.Water >= 10000.f && f.Water < 1000000.f) << f.Water;
    }
    // Nothing reaches the store before a campaign save: quitting a sandbox now leaves a stored
    // campaign's fields as they were.
    for (const char* key : {"OilfieldPosX0", "OilfieldScaleZ99", "OilfieldOil0", "WaterfieldPosY24", "WaterfieldWater0"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

// Two worlds run one after the other. The first changes a field, links two wells and saves; the
// second is built from those keys and must match the snapshot taken before the save.
TEST(HiddenFields, ACampaignSaveWritesTheFieldsWholeAndAResumeRebuildsThemAndLinksTheWellsTwoSecondsLater) {
    std::vector<Geometry> oil, water;
    SavedFields saved;
    {
        TestWorld w = Start();
        w.Seconds(1);
        // A new draw is never below 5000, so finding 1234 after the resume proves that the amount
        // came from the store.
        Fields().OilFields[17]->Oil = 1234.f;
        Well(w, "OilWellA").RefOilField = Fields().OilFields[17];
        Well(w, "WaterWellA").RefWaterField = Fields().WaterFields[3];
        // Taken after the amount was changed, so the snapshot includes the 1234.
        oil = GeometryOf(Fields().OilFields, &OilField::Oil);
        water = GeometryOf(Fields().WaterFields, &WaterField::Water);
        SaveManager::Instance->SaveGame();
        // The number at the end of the key is the well's place and the value is the field's IDnr.
        EXPECT_EQ(Prefs::GetInt("OilWellOilfieldIDnr0"), 17);
        EXPECT_EQ(Prefs::GetInt("WaterWellWaterfieldIDnr0"), 3);
        saved = SavedFields::Take();
    }
    // The fields are numbered 0 to 99, so 500 points past the end and must be turned down without
    // touching the other links.
    saved.Ints["OilWellOilfieldIDnr1"] = 500;          // a link that names no field

    TestWorld w = Start(1969, &saved);
    ExpectSameGeometry(GeometryOf(Fields().OilFields, &OilField::Oil), oil);
    ExpectSameGeometry(GeometryOf(Fields().WaterFields, &WaterField::Water), water);
    EXPECT_FLOAT_EQ(Fields().OilFields[17]->Oil, 1234.f) << "the saved amount, not a fresh draw";
    // Just short of the 2 s mark; the 0.4 s below then carries the clock over it.
    w.Seconds(1.8);
    EXPECT_FALSE(Well(w, "OilWellA").RefOilField) << "the links come 2 s after start";
    w.Seconds(0.4);
    ASSERT_TRUE(Well(w, "OilWellA").RefOilField);
    EXPECT_EQ(Well(w, "OilWellA").RefOilField->IDnr, 17);
    EXPECT_FALSE(Well(w, "OilWellB").RefOilField) << "a bad link leaves the well without a field";
    ASSERT_TRUE(Well(w, "WaterWellA").RefWaterField);
    EXPECT_EQ(Well(w, "WaterWellA").RefWaterField->IDnr, 3);
}

// Reads the store on both sides of its 10 s tick. The amounts add up as 12, then 6 more for 18,
// then 2 from the truck well alone for 20.
TEST(OilStore, ConnectedWellsFillTheStoreEveryTenSecondsAndTheMinistryCountsIt) {
    TestWorld w = Start();
    w.Seconds(9.8);
    EXPECT_FLOAT_EQ(Oil().OilStoredTotal, 0.f);
    w.Seconds(0.4);
    // The network well still shows the 10 of a new well (its first step comes after the store's);
    // the truck well pumped 2 at its start.
    EXPECT_FLOAT_EQ(Oil().OilFlowRateToTerminalTanks, 12.f) << "a network well and a truck-terminal well";
    EXPECT_FLOAT_EQ(Oil().OilStoredTotal, 12.f);
    w.Seconds(10);
    EXPECT_FLOAT_EQ(Oil().OilFlowRateToTerminalTanks, 6.f) << "4 and 2 at pressure 0";
    Well(w, "OilWellA").Damaged = true;
    w.Seconds(10);
    EXPECT_FLOAT_EQ(Oil().OilStoredTotal, 20.f) << "a damaged well is skipped";
    // Three totals have to agree here because nothing has been used from the store: the ministry's
    // count, the lifetime production and the stock itself.
    EXPECT_FLOAT_EQ(MinistryOfOilManager::Instance->ProducedLifetimeTotal, 20.f);
    EXPECT_FLOAT_EQ(Oil().OilProductionLifetime, 20.f);
}

TEST(OilStore, NothingFlowsWithoutASoundRefineryInAnyYear) {
    struct Case {
        int Year;
        bool Damaged, Removed;
    };
    for (const Case c : {Case{1966, true, false}, Case{1969, true, false}, Case{1969, false, true}}) {
        SCOPED_TRACE(c.Year);
        TestWorld w = Start(c.Year);
        // Makes Garamantes a home city in every case, so that the rule for the years before 1969
        // cannot be what stops the oil in 1966.
        CityManager::Instance->Cities.emplace_back(w.Find("Garamantes").GetComponent<CityControl>());
        Oil().OilRefinery->Damaged = c.Damaged;
        // Removal is a case of its own: the manager is left with a reference to a destroyed
        // refinery and must treat it like a damaged one.
        if (c.Removed) w.Kill(w.Find("OilRefinery"));
        w.Seconds(10.2);
        EXPECT_FLOAT_EQ(Oil().OilFlowRateToTerminalTanks, 0.f);
        EXPECT_FLOAT_EQ(Oil().OilStoredTotal, 0.f);
    }
}

TEST(OilStore, BeforeNineteenSixtyNineOilFlowsOnlyOnceGaramantesIsAHomeCity) {
    TestWorld w = Start(1966);
    // Two ticks pass with nothing stored, so the wait below measures the effect of the city alone.
    w.Seconds(20.2);
    EXPECT_FLOAT_EQ(Oil().OilStoredTotal, 0.f);
    CityManager::Instance->Cities.emplace_back(w.Find("Garamantes").GetComponent<CityControl>());
    w.Seconds(10);
    // One tick's worth, 4 + 2. The oil of the two barred ticks is not made up afterwards.
    EXPECT_FLOAT_EQ(Oil().OilStoredTotal, 6.f);
}

TEST(OilStore, TheWarningWantsAnEmptyFlowAndStoreAndThenWaitsSixHundredSeconds) {
    TestWorld w = Start();
    // Damage silences the network well and the next line cuts off the truck well, so the flow is 0
    // for the whole test.
    Well(w, "OilWellA").Damaged = true;
    Well(w, "OilWellB").ConnectedToOilTruckTerminal = false;
    Oil().OilStoredTotal = 5.f;
    w.Seconds(10.2);
    EXPECT_EQ(OilWarnings(), 0u) << "oil in store";
    Oil().OilStoredTotal = 0.f;
    // The tick at 20 s is the first to find both flow and store empty, so it raises the warning
    // and starts the waiting time.
    w.Seconds(10);
    EXPECT_EQ(OilWarnings(), 1u);
    // The clock is now at about 619.8 s, just before the tick at 620 s, which comes 600 s after
    // the first warning.
    w.Seconds(599.6);
    EXPECT_EQ(OilWarnings(), 1u) << "cooling down";
    w.Seconds(0.4);
    EXPECT_EQ(OilWarnings(), 2u) << "600 s after the first";
}

// The total is a sum made anew each second, not a running balance, so a value written from outside
// lasts only until the next recount.
TEST(WaterStore, TheTotalIsTheReservoirsRecountedEverySecond) {
    TestWorld w = Start();
    WaterManager::Instance->WaterStoredTotal = 9999.f;   // as a restored save would set it
    w.Seconds(1.1);
    EXPECT_FLOAT_EQ(WaterManager::Instance->WaterStoredTotal, 500.f);
    w.Find("Reservoir").GetComponent<OilTank>()->WaterStored = 700.f;
    w.Seconds(1);
    EXPECT_FLOAT_EQ(WaterManager::Instance->WaterStoredTotal, 700.f);
}

// The presses work on whatever ActiveOilInfrastructure names, so the test points it at a well,
// then at the rig, and then leaves it on a rig that has been destroyed.
TEST(OilRig, ThePressesActOnlyAtARigThatStillStandsAndBuildOverItsStrike) {
    TestWorld w = Start();
    Object& rigObject = w.Find("Rig");
    OilDrillingRig& rig = *rigObject.GetComponent<OilDrillingRig>();
    rig.RefOilFieldHit = Fields().OilFields[5];

    // At a well the rig's presses do nothing.
    Oil().ActiveOilInfrastructure = &w.Find("OilWellA");
    Oil().BuildWellPumpJackAtRig();
    Oil().DrillDeeper();
    Oil().CapWell();
    EXPECT_EQ(w.Count("OilWellPumpJack"), 0);
    // The strike is still set, so a cap pressed at the well did not reach the rig.
    EXPECT_TRUE(rig.RefOilFieldHit);
    EXPECT_NE(w.TryFind("Rig"), nullptr);

    Oil().ActiveOilInfrastructure = &rigObject;
    Oil().BuildWellPumpJackAtRig();
    w.Frames(1);
    EXPECT_EQ(w.TryFind("Rig"), nullptr) << "the pump jack comes in the rig's place";
    Object& jack = w.Find("OilWellPumpJack");
    const OilWell& well = *jack.GetComponent<OilWell>();
    // The strike is handed from the rig to the new well, although the rig itself is gone by now.
    EXPECT_EQ(well.RefOilField.Get(), Fields().OilFields[5].Get());
    EXPECT_FALSE(well.ExplorationWell) << "from a production rig";
    // The rig stood at x = 90 facing along x, so 2 m ahead is 92.
    EXPECT_NEAR(jack.GetTransform().Position().x, 92.f, 1e-3f) << "2 m ahead of the rig, which faced east";
    EXPECT_EQ(Oil().OilWells.back().Get(), &well);

    // The rig has gone: the presses find nothing to act on.
    Oil().BuildWellPumpJackAtRig();
    Oil().DrillDeeper();
    w.Frames(1);
    // Still one pump jack: the second press had the destroyed rig as its target and built nothing.
    EXPECT_EQ(w.Count("OilWellPumpJack"), 1);
}
