// The save's key spellings: the Finnish side's two odd ones, the plot key's rounding, the time's
// form, and which keys belong to a slot (what deleting it removes).
#include <gtest/gtest.h>

#include <string>

#include "persistence/SaveKeys.h"

namespace {

TEST(SaveKeys, SpellingsOfBothSidesAndThePlotsRounding) {
    EXPECT_EQ(SaveKeys::Side(false, "Saber"), "CSAber");
    EXPECT_EQ(SaveKeys::Side(false, "SaveTime"), "CSAveTime");
    EXPECT_EQ(SaveKeys::Side(true, "Saber"), "USaber");
    EXPECT_EQ(SaveKeys::Side(true, "SaveTime"), "USaveTime");
    EXPECT_EQ(SaveKeys::SaveTime(7, 4, 1969, 9, 5), "7/4/1969 9:5");
    struct Plot {
        float X, Z;
        const char* Key;
    };
    // Coordinates lose their sign and are rounded to whole numbers, halves going to the even one:
    // -12.6 gives 13, 38.5 gives 38, 2.5 gives 2 and -3.5 gives 4. Plots at x = 120 and x = -120
    // with the same z therefore share a key.
    for (const Plot& p : {Plot{-12.6f, 38.5f, "PlotIDx13z38"}, Plot{120.f, 7.f, "PlotIDx120z7"},
                          Plot{-120.f, 7.f, "PlotIDx120z7"}, Plot{2.5f, -3.5f, "PlotIDx2z4"}, Plot{0.4f, -0.4f, "PlotIDx0z0"}})
        EXPECT_EQ(SaveKeys::Plot(p.X, p.Z), p.Key) << p.X << ", " << p.Z;
    // The parts are the side's letter, F or R by the second argument, the point's index and then
    // the sector.
    EXPECT_EQ(SaveKeys::Stronghold(false, true, 3, 10), "CBaseF3Sec10");
    EXPECT_EQ(SaveKeys::Stronghold(true, false, 0, 1), "UBaseR0Sec1");
}

// Membership needs the exact spelling and a valid index: UBuildTypeNr without a number,
// UTankReg3RotY and the evenly spelled CSaber belong to neither side. TotalKills is written by a
// save yet lies outside both slots, so deleting one leaves it.
TEST(SaveKeys, ASlotHoldsTheWritersKeysAndNoOthers) {
    struct Case {
        const char* Key;
        bool Soviet, Finnish;
    };
    for (const Case& c : {Case{"GameSavedUSA", true, false}, Case{"USaber", true, false}, Case{"CSAber", false, true},
                          Case{"CSaber", false, false}, Case{"CSaveTime", false, false}, Case{"CSAveTime", false, true},
                          Case{"UBuildRotZ31", true, false}, Case{"CBuildTypeNr0", false, true},
                          Case{"UOilBuildPosY4", true, false}, Case{"UBuildTypeNr", false, false},
                          Case{"UBuildTypeNrX", false, false}, Case{"CBaseR15Sec15", false, true},
                          Case{"CityFaction4", true, false}, Case{"PlotIDx13z38", true, false},
                          Case{"PlotIDx-13z38", false, false}, Case{"OilfieldScaleZ99", true, false},
                          Case{"UTankReg2RotY", true, false}, Case{"UTankReg3RotY", false, false},
                          Case{"USW_NationEmbassyAllowed", true, false}, Case{"CDinars", false, false}, Case{"UDinars", true, false},
                          Case{"TotalKills", false, false}, Case{"Language", false, false},
                          Case{"UStartSector", false, false}, Case{"ActiveSector", false, false}}) {
        // Both sides are asked about each key, since false for one does not mean true for the
        // other.
        EXPECT_EQ(SaveKeys::InSlot(c.Key, true), c.Soviet) << c.Key;
        EXPECT_EQ(SaveKeys::InSlot(c.Key, false), c.Finnish) << c.Key;
    }
}

} // namespace
