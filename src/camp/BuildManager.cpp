/*
 * Publishes the registry through Instance, re-creates saved objects, and registers the names under
 * which the component's fields and methods can be reached. A load runs from LoadBuild into
 * BuildPlacement::LoadRecord, with the side taken from GameManager and the template chosen by
 * ActivePrefabNumber, so that number has to be set before the call. BuildItem and BuildFence leave
 * their new object in ActiveBuildObject, while LoadBuild stores its result in LoadBuildObject,
 * which keeps the fence line's anchor unchanged.
 */
#include "camp/BuildManager.h"

#include "camp/BuildPlacement.h"
#include "camp/NumberedButtons.h"
#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"

// Null until a registry is created and again after the current one is destroyed, so code that may
// run outside that span has to test it.
BuildManager* BuildManager::Instance = nullptr;

// Set on creation, not at start, so that other components can find the registry by the time their
// own OnStart runs, provided it was created before them.
void BuildManager::OnCreate() { Instance = this; }

void BuildManager::OnDestroy() {
    // If A is created and then B, Instance points to B; destroying A afterwards must not clear it.
    if (Instance == this) Instance = nullptr;
}

// Re-creates one stored object and charges no stocks for it. The first argument picks the record
// and the member ActivePrefabNumber picks the template, so a caller that passes a different second
// argument does not change what is made.
void BuildManager::LoadBuild(int buildcount, int activeprefabnumber) {
    (void)activeprefabnumber;      // the reader set ActivePrefabNumber to it
    // Written before the attempt, so the line appears in the log even when no object comes of it.
    Log::Write("LOADBUILD ATTEMPT :", ActivePrefabNumber);
    // The side chooses the prefix of the record names, so it must be the same as when the record
    // was stored. Without a GameManager the "CBuild" records are read. An ActivePrefabNumber of 4
    // is passed on as 5 and means the fifth entry of PrefabList. If nothing is made,
    // LoadBuildObject keeps its earlier value.
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    // The legacy records number the list from 0, the stored pose helper from 1.
    if (Object* made = BuildPlacement::LoadRecord(soviet ? "UBuild" : "CBuild", buildcount, PrefabList,
                                                  ActivePrefabNumber + 1, "BuildManager"))
        LoadBuildObject = made;
}

// The texts are what by-name access has to go by, so renaming a member in the class does not
// require a new text here, but changing a text breaks whoever uses the old one.
void BuildManager::Describe(TypeInfo<BuildManager>& t) {
    using C = BuildManager;
    // RayHitDown is left out: BuildFence has the ray fill it and reads it right after a hit, so it
    // carries nothing from one call to the next. BuildTypeNr, BuildPos and BuildRot belong
    // together, since BuildItem hands the three to the same Record call. The cost fields start
    // with the defaults from the class, and BuildItem reads them afresh at each build, so a price
    // changed at run time applies to the next item.
    t.Field("ActiveBuildType", &C::ActiveBuildType)
        .Field("ActivePrefabNumber", &C::ActivePrefabNumber)
        .Field("ActivePrefab", &C::ActivePrefab)
        .Field("Dig", &C::Dig)
        .Field("PrefabList", &C::PrefabList)
        .Field("ActiveBuildObject", &C::ActiveBuildObject)
        .Field("LoadBuildObject", &C::LoadBuildObject)
        .Field("BuildTypeNr", &C::BuildTypeNr)
        .Field("BuildPos", &C::BuildPos)
        .Field("BuildRot", &C::BuildRot)
        .Field("SavedBuildCount", &C::SavedBuildCount)
        .Field("LastBuildObject", &C::LastBuildObject)
        .Field("LineRotationY", &C::LineRotationY)
        .Field("SlopeAngle", &C::SlopeAngle)
        .Field("BarbedWire", &C::BarbedWire)
        .Field("BarbedWire4m", &C::BarbedWire4m)
        .Field("BarbedWireTripod", &C::BarbedWireTripod)
        .Field("DragonTeeth", &C::DragonTeeth)
        .Field("LogFort", &C::LogFort)
        .Field("MG_Dugout", &C::MG_Dugout)
        .Field("Bunker", &C::Bunker)
        .Field("Camp", &C::Camp)
        .Field("CampRUS", &C::CampRUS)
        .Field("OfficersTent", &C::OfficersTent)
        .Field("OfficersTentRUS", &C::OfficersTentRUS)
        .Field("CampFire", &C::CampFire)
        .Field("FieldKitchen", &C::FieldKitchen)
        .Field("FieldHospital", &C::FieldHospital)
        .Field("Base", &C::Base)
        .Field("House", &C::House)
        .Field("RussianVillageHouse", &C::RussianVillageHouse)
        .Field("RussianVillageHouseAlt", &C::RussianVillageHouseAlt)
        .Field("BarnOpen", &C::BarnOpen)
        .Field("BarnOpenLow", &C::BarnOpenLow)
        .Field("WaterWell", &C::WaterWell)
        .Field("WindmillRussian", &C::WindmillRussian)
        .Field("PlankHouseSummer", &C::PlankHouseSummer)
        .Field("ChurchWoodSmall", &C::ChurchWoodSmall)
        .Field("ChapelSmall", &C::ChapelSmall)
        .Field("WarehouseWalls", &C::WarehouseWalls)
        .Field("WarehouseWallsWorkshop", &C::WarehouseWallsWorkshop)
        .Field("OilWell", &C::OilWell)
        .Field("M1902_76mmHowitzerFIN", &C::M1902_76mmHowitzerFIN)
        .Field("M1909_122mmHowitzerRUS", &C::M1909_122mmHowitzerRUS)
        .Field("HeavyHowitzer203mm", &C::HeavyHowitzer203mm)
        .Field("L39Lahti", &C::L39Lahti)
        .Field("Bofors40mmAA", &C::Bofors40mmAA)
        .Field("M1931_76mmAA", &C::M1931_76mmAA)
        .Field("DahlgrenCSA", &C::DahlgrenCSA)
        .Field("DahlgrenUnion", &C::DahlgrenUnion)
        .Field("Mortar", &C::Mortar)
        .Field("MaximMG", &C::MaximMG)
        .Field("LeFH18", &C::LeFH18)
        .Field("Pak40AT", &C::Pak40AT)
        .Field("Nebelwerfer41", &C::Nebelwerfer41)
        .Field("PzB39", &C::PzB39)
        .Field("PTRD41", &C::PTRD41)
        .Field("PanzerschreckSupply", &C::PanzerschreckSupply)
        .Field("T26RUS", &C::T26RUS)
        .Field("T26FIN", &C::T26FIN)
        .Field("OT130FlameTank", &C::OT130FlameTank)
        .Field("OT130FlameTankFIN", &C::OT130FlameTankFIN)
        .Field("BM10", &C::BM10)
        .Field("AerosaniNKL6RUS", &C::AerosaniNKL6RUS)
        .Field("AerosaniNKL6FIN", &C::AerosaniNKL6FIN)
        .Field("TruckRUS", &C::TruckRUS)
        .Field("TruckFIN", &C::TruckFIN)
        .Field("T28RUS", &C::T28RUS)
        .Field("T28FIN", &C::T28FIN)
        .Field("T34", &C::T34)
        .Field("KV1", &C::KV1)
        .Field("KV2", &C::KV2)
        .Field("SU76", &C::SU76)
        .Field("BM13RocketArtillery", &C::BM13RocketArtillery)
        .Field("PanzerIII", &C::PanzerIII)
        .Field("PanzerIVT1", &C::PanzerIVT1)
        .Field("Tiger", &C::Tiger)
        .Field("StuG3F", &C::StuG3F)
        .Field("FlakPanzerIV", &C::FlakPanzerIV)
        .Field("SdKfz251C", &C::SdKfz251C)
        .Field("Sled", &C::Sled)
        .Field("Reindeer", &C::Reindeer)
        .Field("ReindeerTransport", &C::ReindeerTransport)
        .Field("FokkerXXI", &C::FokkerXXI)
        .Field("I16", &C::I16)
        .Field("Balloon", &C::Balloon)
        .Field("PanzerfaustRocket60", &C::PanzerfaustRocket60)
        .Field("PanzerschreckRocket", &C::PanzerschreckRocket)
        .Field("SA7Missile", &C::SA7Missile)
        .Field("TorpedoMineCSA", &C::TorpedoMineCSA)
        .Field("TorpedoMineUnion", &C::TorpedoMineUnion)
        .Field("BarricadeWoodCost", &C::BarricadeWoodCost)
        .Field("CottonBaleCottonCost", &C::CottonBaleCottonCost)
        .Field("GabionWoodCost", &C::GabionWoodCost)
        .Field("DragonTeethStoneCost", &C::DragonTeethStoneCost)
        .Field("LogFortWoodCost", &C::LogFortWoodCost)
        .Field("MG_DugoutWoodCost", &C::MG_DugoutWoodCost)
        .Field("BunkerStoneCost", &C::BunkerStoneCost)
        .Field("M1902_76mmHowitzerIronCost", &C::M1902_76mmHowitzerIronCost)
        .Field("M1909_122mmHowitzerIronCost", &C::M1909_122mmHowitzerIronCost)
        .Field("Heavy203mmHowitzerIronCost", &C::Heavy203mmHowitzerIronCost)
        .Field("L39LahtiIronCost", &C::L39LahtiIronCost)
        .Field("Bofors40mmAAIronCost", &C::Bofors40mmAAIronCost)
        .Field("DahlgrenWoodCost", &C::DahlgrenWoodCost)
        .Field("DahlgrenIronCost", &C::DahlgrenIronCost)
        .Field("MortarIronCost", &C::MortarIronCost)
        .Field("GatlingIronCost", &C::GatlingIronCost)
        .Field("BalloonWoodCost", &C::BalloonWoodCost)
        .Field("BalloonCottonCost", &C::BalloonCottonCost)
        .Field("T26IronCost", &C::T26IronCost)
        .Field("T28IronCost", &C::T28IronCost)
        .Field("BM19IronCost", &C::BM19IronCost)
        .Field("NKL6IronCost", &C::NKL6IronCost)
        .Field("NKL6WoodCost", &C::NKL6WoodCost)
        .Field("TruckIronCost", &C::TruckIronCost)
        .Field("TruckWoodCost", &C::TruckWoodCost)
        .Field("FokkerXXI_IronCoast", &C::FokkerXXI_IronCoast)
        .Field("I16IronCost", &C::I16IronCost)
        .Field("CampWoodCost", &C::CampWoodCost)
        .Field("CampCottonCost", &C::CampCottonCost)
        .Field("OfficersTentWoodCost", &C::OfficersTentWoodCost)
        .Field("OfficersTentCottonCost", &C::OfficersTentCottonCost)
        .Field("HouseWoodCost", &C::HouseWoodCost)
        .Field("CampFireWoodCost", &C::CampFireWoodCost)
        .Field("FieldKitchenIronCost", &C::FieldKitchenIronCost)
        .Field("FieldKitchenMeatCost", &C::FieldKitchenMeatCost);
    // LoadBuild is not registered here, so it is reached by a direct call and not by name.
    t.Method("Build", &C::Build).Method("BuildFence", &C::BuildFence);
    // The prefix must stay the one that Build puts before the item number when it invokes a step.
    // The count of 32 matches the rows of the item table; an item added there needs a higher count
    // here and a wider range test in Build and StepOf. The plain "Build" above cannot clash with
    // these names, because a number follows the prefix in each of them.
    DescribeNumberedButtons<C, 32>(t, "Build");
}

REGISTER_COMPONENT(BuildManager);
