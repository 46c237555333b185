// The battle services' template registry as the sandbox battlefield's spawner reads it: every entry
// the spawner makes things from is set, and what it makes is what its kind needs: buildings and
// camps a body to stand on and shoot at, guns their side, type and two crew posts, vehicles their
// side, motor, brain, sounds and weapon, aircraft their side and flight, reindeer and sled a still body.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/AirplaneMotor.h"
#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "camp/BuildManager.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "support/TestWorld.h"
#include "vehicles/Bm13Control.h"
#include "vehicles/ReindeerAI.h"
#include "vehicles/ReindeerCTRL.h"
#include "vehicles/ReindeerControl.h"
#include "vehicles/ReindeerMotor.h"
#include "vehicles/SledControl.h"
#include "vehicles/SledMotor.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {

// The test loads the services scene into an empty world, takes the template registry from it and
// goes through a table of registry fields. Each entry names a field, the kind of thing it should
// make and, where it matters, its side and gun type. Every template is instantiated and handed to
// a check chosen by kind, which looks at the components, tags and references on the new object.
// The table is written by hand, so a template newly used by the spawner is covered only once it
// has an entry here.
enum class Kind { Body, Reindeer, Sled, FieldGun, HeavyGun, Mortar, Vehicle, GunVehicle, FlameTank, RocketTruck, Aircraft };

// One expected template. The member pointer names a field without needing a registry, so the table
// can be built before any scene is loaded and applied to the live instance later.
struct Entry {
    const char* Field;
    TemplateRef BuildManager::*Ref;
    Kind What;
    int Side = 0;          // guns, vehicles and aircraft
    int CannonType = 0;    // field guns
};

// Writes the field name once and uses it both as text and as member pointer: ENTRY(Pak40AT,
// Kind::FieldGun, 1, 1) becomes Entry{"Pak40AT", &BuildManager::Pak40AT, Kind::FieldGun, 1, 1}.
// The text labels failures and also picks out single templates in the checks, so renaming a field
// means changing those comparisons too.
#define ENTRY(field, ...) Entry{#field, &BuildManager::field, __VA_ARGS__}

// After the kind come the side and then the gun type. Trailing values may be left out and stay 0;
// the gun type is compared for field guns only.
const Entry Entries[] = {
    ENTRY(House, Kind::Body), ENTRY(RussianVillageHouse, Kind::Body), ENTRY(RussianVillageHouseAlt, Kind::Body),
    ENTRY(BarnOpen, Kind::Body), ENTRY(BarnOpenLow, Kind::Body), ENTRY(WaterWell, Kind::Body),
    ENTRY(WindmillRussian, Kind::Body), ENTRY(OilWell, Kind::Body), ENTRY(ChurchWoodSmall, Kind::Body),
    ENTRY(ChapelSmall, Kind::Body), ENTRY(PlankHouseSummer, Kind::Body), ENTRY(WarehouseWalls, Kind::Body),
    ENTRY(WarehouseWallsWorkshop, Kind::Body),
    ENTRY(Camp, Kind::Body), ENTRY(CampRUS, Kind::Body), ENTRY(FieldKitchen, Kind::Body),
    ENTRY(PzB39, Kind::Body), ENTRY(PTRD41, Kind::Body), ENTRY(PanzerschreckSupply, Kind::Body),
    ENTRY(Reindeer, Kind::Reindeer), ENTRY(ReindeerTransport, Kind::Reindeer), ENTRY(Sled, Kind::Sled),

    ENTRY(LeFH18, Kind::FieldGun, 1, 1), ENTRY(Pak40AT, Kind::FieldGun, 1, 1), ENTRY(Nebelwerfer41, Kind::FieldGun, 1, 5),
    ENTRY(M1909_122mmHowitzerRUS, Kind::FieldGun, 2, 2), ENTRY(Bofors40mmAA, Kind::FieldGun, 1, 3),
    ENTRY(M1931_76mmAA, Kind::FieldGun, 2, 4), ENTRY(M1902_76mmHowitzerFIN, Kind::FieldGun, 1, 2),
    ENTRY(HeavyHowitzer203mm, Kind::HeavyGun, 2), ENTRY(Mortar, Kind::Mortar, 1),

    ENTRY(PanzerIII, Kind::GunVehicle, 1), ENTRY(PanzerIVT1, Kind::GunVehicle, 1), ENTRY(StuG3F, Kind::GunVehicle, 1),
    ENTRY(FlakPanzerIV, Kind::GunVehicle, 1), ENTRY(Tiger, Kind::GunVehicle, 1), ENTRY(SdKfz251C, Kind::Vehicle, 1),
    ENTRY(TruckFIN, Kind::Vehicle, 1), ENTRY(T26RUS, Kind::GunVehicle, 2), ENTRY(T34, Kind::GunVehicle, 2),
    ENTRY(SU76, Kind::GunVehicle, 2), ENTRY(KV1, Kind::GunVehicle, 2), ENTRY(KV2, Kind::GunVehicle, 2),
    ENTRY(T28RUS, Kind::GunVehicle, 2), ENTRY(OT130FlameTank, Kind::FlameTank, 2),
    ENTRY(BM10, Kind::RocketTruck, 2), ENTRY(BM13RocketArtillery, Kind::RocketTruck, 2), ENTRY(TruckRUS, Kind::Vehicle, 2),

    ENTRY(FokkerXXI, Kind::Aircraft, 1), ENTRY(I16, Kind::Aircraft, 2),
};

#undef ENTRY

// A template because the three gun classes are checked through the same two field names. The
// assertion comes first, since the loop below dereferences both posts; when it fails, only this
// helper returns.
template <typename Gun> void ExpectCrewPosts(const Gun& gun, const Object& made) {
    ASSERT_TRUE(gun.CrewPosArtillerist && gun.CrewPosGunner) << "two crew posts";
    EXPECT_NE(gun.CrewPosArtillerist.Get(), gun.CrewPosGunner.Get());
    for (const Object* post : {gun.CrewPosArtillerist.Get(), gun.CrewPosGunner.Get()})
        EXPECT_TRUE(post->GetTransform().IsChildOf(made)) << "the posts go with the gun";
}

// A failed assertion in here leaves this function only, so the caller goes on to the next template
// and one run can report several faulty ones.
void ExpectFitsItsKind(const Entry& e, const Object& made) {
    switch (e.What) {
    case Kind::Body: {
        const auto colliders = made.GetComponentsInChildren<Collider>();
        // Trigger colliders only report overlaps and stop nothing, so at least one collider that
        // is not a trigger is required, on the object or anywhere below it.
        EXPECT_TRUE(std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return !c->IsTrigger; }))
            << "nothing solid to stand on or hit";
        // With a rigidbody, physics could move or topple it.
        EXPECT_EQ(made.GetComponentInChildren<Rigidbody>(), nullptr) << "it stands where it is put";
        break;
    }
    case Kind::Reindeer: {                          // a live beast under its distance switch
        EXPECT_NE(made.GetComponent<ReindeerCTRL>(), nullptr);
        // The distance switch sits on the root, while the animal itself may be a child. The object
        // that carries this component is taken as its body, and the tag and the other parts are
        // expected on that same object.
        const ReindeerControl* sheet = made.GetComponentInChildren<ReindeerControl>();
        ASSERT_NE(sheet, nullptr);
        const Object& body = sheet->GetObject();
        EXPECT_EQ(body.Tag, "Reindeer") << "what bullets hit";
        EXPECT_NE(body.GetComponent<ReindeerAI>(), nullptr);
        EXPECT_NE(body.GetComponent<ReindeerMotor>(), nullptr);
        EXPECT_NE(body.GetComponent<Rigidbody>(), nullptr);
        break;
    }
    case Kind::Sled:                                // the animals pull it along
        EXPECT_NE(made.GetComponent<SledControl>(), nullptr);
        EXPECT_NE(made.GetComponent<SledMotor>(), nullptr);
        EXPECT_NE(made.GetComponent<Rigidbody>(), nullptr);
        break;
    case Kind::FieldGun: {
        const CannonControl* gun = made.GetComponent<CannonControl>();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(made.Tag, "Cannon") << "what the player and the crews walk into";
        EXPECT_EQ(gun->Faction, e.Side);
        EXPECT_EQ(gun->CannonType, e.CannonType);
        // Checked both ways: the flag must be set on this one gun and clear on all other field
        // guns. The name is wrapped in a string so that the text is compared and not the pointers.
        EXPECT_EQ(gun->AntiTankGun, std::string(e.Field) == "Pak40AT");
        EXPECT_TRUE(gun->FromCannonAI && gun->BarrelObject && gun->CannonShotPrefab);
        ExpectCrewPosts(*gun, made);
        break;
    }
    case Kind::HeavyGun: {
        const Gun42PounderControl* gun = made.GetComponent<Gun42PounderControl>();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(made.Tag, "Cannon");
        EXPECT_FALSE(gun->Dahlgren) << "a land gun";
        EXPECT_EQ(gun->Faction, e.Side);
        ExpectCrewPosts(*gun, made);
        break;
    }
    case Kind::Mortar: {
        const MortarControl* mortar = made.GetComponent<MortarControl>();
        ASSERT_NE(mortar, nullptr);
        EXPECT_EQ(mortar->Faction, e.Side);
        ExpectCrewPosts(*mortar, made);
        break;
    }
    // The four kinds share the checks for crew, engine, sounds and machine gun, and differ only in
    // the weapon comparisons at the end.
    case Kind::Vehicle:
    case Kind::GunVehicle:
    case Kind::FlameTank:
    case Kind::RocketTruck: {
        const TankControl* tank = made.GetComponent<TankControl>();
        const TankAI* brain = made.GetComponent<TankAI>();
        ASSERT_TRUE(tank && brain && made.GetComponent<TankMotor>());
        EXPECT_EQ(made.Tag, "Tank");
        EXPECT_EQ(brain->Faction, e.Side);
        EXPECT_GE(tank->Type, 1);
        EXPECT_LE(tank->Type, 3) << "a tracked or wheeled military vehicle";
        EXPECT_GT(tank->HP, 0.f);
        EXPECT_GT(tank->Crew, 0);
        EXPECT_TRUE(tank->TankEngineSource && tank->TankCannonSource) << "its sounds";
        EXPECT_TRUE(tank->MGProjectile);
        if (e.What != Kind::FlameTank) {   // a flame tank may carry a shell or not
            // Also checked both ways: a gun vehicle must have a shell, and a plain vehicle or
            // rocket truck must have none.
            EXPECT_EQ(static_cast<bool>(tank->ShellProjectile), e.What == Kind::GunVehicle);
        }
        // A flame tank needs both the flag and the ground flames. For the other kinds it is enough
        // that one of the two is missing. The rocket rack comparison below works the same way.
        EXPECT_EQ(tank->FlameTank && tank->FlamesOnGroundPrefab, e.What == Kind::FlameTank) << "its flame";
        EXPECT_EQ(tank->T28, std::string(e.Field) == "T28RUS");
        EXPECT_EQ(tank->BM13RocketArtillery && tank->RefBm13Control, e.What == Kind::RocketTruck);
        break;
    }
    case Kind::Aircraft: {
        const AirplaneAI* pilot = made.GetComponent<AirplaneAI>();
        ASSERT_TRUE(pilot && made.GetComponent<AirplaneControl>() && made.GetComponent<AirplaneMotor>());
        EXPECT_EQ(made.Tag, "Airplane");
        EXPECT_EQ(pilot->Faction, e.Side);
        break;
    }
    }
}

TEST(BattlefieldRegistry, EveryTemplateTheSpawnerMakesIsSetAndCarriesWhatItsKindNeeds) {
    TestWorld w = TestWorld::Empty();
    // A fault in the scene data is turned into a test failure that carries the loader's own
    // message.
    try {
        w->LoadSceneNow(TestWorld::SourcePath("data/scenes/frame/services.json"));
    } catch (const DataError& e) {
        FAIL() << e.what();
    }
    ASSERT_NE(BuildManager::Instance, nullptr);
    const BuildManager& registry = *BuildManager::Instance;
    float x = 0.f;
    for (const Entry& e : Entries) {
        SCOPED_TRACE(e.Field);
        const TemplateRef& ref = registry.*e.Ref;
        // Unlike the checks by kind, this assertion stands in the test body, so the first unset or
        // unmakeable template ends the whole run.
        ASSERT_TRUE(ref) << "not set";
        // x grows before it is used: the first object stands at 40, the second at 80 and so on,
        // which keeps them apart when the frames run at the end.
        Object* made = Instantiate(ref, Vector3(x += 40.f, 0.f, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
        ASSERT_NE(made, nullptr);
        // Checked before any frame has run, so a part that is only added or linked by the start
        // steps does not count.
        ExpectFitsItsKind(e, *made);
    }
    // Nothing is expected after this; the start steps of all the objects just have to get through,
    // side by side in one world.
    w.Frames(2);   // and they all start
}

} // namespace
