#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"
#include "platform/Resources.h"

// The army modes' registry of object templates that many subsystems make things from, and the build
// state the construction menus and the legacy builder share. The menus and the builder themselves
// are the camp subsystem's other components.
class BuildManager : public Component {
public:
    static BuildManager* Instance;     // the last one created wins

    // --- build state ----------------------------------------------------------------------------
    int ActiveBuildType = 0;           // 0 defences, 1 Finnish units, 2 Soviet units, 3 oil and water, 4 agriculture
    int ActivePrefabNumber = 0;        // the selected item; also the item a saved record re-creates
    TemplateRef ActivePrefab;
    bool Dig = false;
    std::vector<TemplateRef> PrefabList;   // by item number
    ObjectRef ActiveBuildObject;
    ObjectRef LoadBuildObject;
    std::vector<int> BuildTypeNr;
    std::vector<Vector3> BuildPos, BuildRot;
    int SavedBuildCount = 0;
    ObjectRef LastBuildObject;
    float LineRotationY = 0.f, SlopeAngle = 0.f;
    RaycastHit RayHitDown;

    // --- fortifications and camp -------------------------------------------------------
    TemplateRef BarbedWire, BarbedWire4m, BarbedWireTripod, DragonTeeth, LogFort, MG_Dugout, Bunker;
    TemplateRef Camp, CampRUS, OfficersTent, OfficersTentRUS, CampFire, FieldKitchen, FieldHospital;
    TemplateRef Base;
    // --- village and industry ----------------------------------------------------------
    TemplateRef House, RussianVillageHouse, RussianVillageHouseAlt, BarnOpen, BarnOpenLow, WaterWell;
    TemplateRef WindmillRussian, PlankHouseSummer, ChurchWoodSmall, ChapelSmall, WarehouseWalls;
    TemplateRef WarehouseWallsWorkshop, OilWell;
    // --- guns --------------------------------------------------------------------------
    TemplateRef M1902_76mmHowitzerFIN, M1909_122mmHowitzerRUS, HeavyHowitzer203mm, L39Lahti;
    TemplateRef Bofors40mmAA, M1931_76mmAA, DahlgrenCSA, DahlgrenUnion, Mortar, MaximMG, LeFH18;
    TemplateRef Pak40AT, Nebelwerfer41, PzB39, PTRD41, PanzerschreckSupply;
    // --- vehicles and aircraft ---------------------------------------------------------
    TemplateRef T26RUS, T26FIN, OT130FlameTank, OT130FlameTankFIN, BM10, AerosaniNKL6RUS;
    TemplateRef AerosaniNKL6FIN, TruckRUS, TruckFIN, T28RUS, T28FIN, T34, KV1, KV2, SU76;
    TemplateRef BM13RocketArtillery, PanzerIII, PanzerIVT1, Tiger, StuG3F, FlakPanzerIV, SdKfz251C;
    TemplateRef Sled, Reindeer, ReindeerTransport, FokkerXXI, I16, Balloon;
    // --- projectiles and mines ---------------------------------------------------------
    TemplateRef PanzerfaustRocket60, PanzerschreckRocket, SA7Missile, TorpedoMineCSA, TorpedoMineUnion;

    // --- the legacy builder's prices in army stocks ---------------------------------------
    int BarricadeWoodCost = 5, CottonBaleCottonCost = 2, GabionWoodCost = 2, DragonTeethStoneCost = 4;
    int LogFortWoodCost = 20, MG_DugoutWoodCost = 20, BunkerStoneCost = 20;
    int M1902_76mmHowitzerIronCost = 20, M1909_122mmHowitzerIronCost = 20, Heavy203mmHowitzerIronCost = 20;
    int L39LahtiIronCost = 10, Bofors40mmAAIronCost = 20, DahlgrenWoodCost = 10, DahlgrenIronCost = 20;
    int MortarIronCost = 10, GatlingIronCost = 20, BalloonWoodCost = 20, BalloonCottonCost = 20;
    int T26IronCost = 20, T28IronCost = 40, BM19IronCost = 12, NKL6IronCost = 10, NKL6WoodCost = 10;
    int TruckIronCost = 8, TruckWoodCost = 12, FokkerXXI_IronCoast = 20, I16IronCost = 20;
    int CampWoodCost = 5, CampCottonCost = 15, OfficersTentWoodCost = 10, OfficersTentCottonCost = 20;
    int HouseWoodCost = 15, CampFireWoodCost = 2, FieldKitchenIronCost = 5, FieldKitchenMeatCost = 5;

    void OnCreate() override;
    void OnDestroy() override;

    // The legacy builder: digs when Dig is chosen, else may teach engineering and runs the chosen
    // item's step by name once this call is done.
    void Build();
    // The item steps: the stock test, the object at the item's pose, the payment, its side and
    // sector, and its record.
    void BuildItem(int item);
    template <int N> void Click() { BuildItem(N); }
    // The next post of a barbed-wire line: 5.5 m along the last object built when that stands
    // within 6 m, else a new line at the player.
    void BuildFence();
    // Re-creates stored record buildcount ("U" or "C" + "BuildPosX" ...) from entry
    // ActivePrefabNumber of PrefabList (numbered from 0); adds nothing to the record lists.
    void LoadBuild(int buildcount, int activeprefabnumber);

    static void Describe(TypeInfo<BuildManager>& t);

private:
    void BuildCamp(bool paid);
};
