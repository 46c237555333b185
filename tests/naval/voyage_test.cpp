// One voyage as a player, at the harbour: walking up to a ship of his side with his squad, boarding
// it, taking the helm, sailing, dropping anchor and going ashore; which ships offer boarding to
// whom; the fleet commands of his flagship.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "artillery/CannonControl.h"
#include "frame/CameraManager.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/IroncladMotor.h"
#include "naval/ShipUI.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "naval/at_the_helm.h"

namespace {

constexpr const char* Harbour = "tests/scenes/naval/harbour.json";

IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }
IroncladManager& Ships() { return *IroncladManager::Instance; }
Object& Player() { return *PlayerMotor::Player; }
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

void Place(TestWorld& w, Vector3 at) {
    Player().GetComponent<Rigidbody>()->Teleport(at, Math::Euler({0.f, 0.f, 0.f}));
    w.Frames(1);
}

float DistanceTo(const IroncladControl& ship) {
    return glm::length(ship.GetTransform().Position() - Player().GetTransform().Position());
}

void Walk(TestWorld& w, double seconds) { w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, seconds); }

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

// The 2D sources sounding now.
std::vector<AudioSource*> Sounding(TestWorld& w) {
    std::vector<AudioSource*> out;
    for (const char* name : {"Source1", "Source2", "Source3"}) {
        AudioSource* s = w.Find(name).GetComponent<AudioSource>();
        if (s->IsPlaying()) out.push_back(s);
    }
    return out;
}

std::vector<Object*> Squad(TestWorld& w, int count) {
    std::vector<Object*> men;
    for (int i = 0; i < count; ++i) men.push_back(&w.Spawn("SoldierN", {-6.f + (i % 6) * 2.4f, 0.f, -4.f - (i / 6) * 2.5f}));
    // His command sensor takes in the men beside him and brings up the squad panel, whose follow
    // button he taps.
    w.Frames(2);
    Tap(w, "FollowButton");
    return men;
}

TEST(Voyage, WalkInBoardTakeTheHelmSailAnchorAndGoAshore) {
    TestWorld w = TestWorld::Load(Harbour);
    w.Seconds(0.5);
    std::vector<Object*> men = Squad(w, 12);
    ASSERT_EQ(SoldierManager::Instance->SoldiersFollowing.size(), 12u);
    IroncladControl& volkhov = Ship(w, "Volkhov");

    // Walked in with the stick: offered once he is inside 26 m, at the next second's check.
    ASSERT_GT(DistanceTo(volkhov), 26.f);
    Walk(w, 2.0);
    w.Seconds(1.2);
    ASSERT_LT(DistanceTo(volkhov), 26.f);
    EXPECT_TRUE(Shown(w, "NearShipUI"));
    EXPECT_TRUE(Shown(w, "ShipNearInfoUI"));
    EXPECT_EQ(w.Find("ShipNearInfoName").GetComponent<Text>()->Value, "Volkhov");
    EXPECT_EQ(Ships().ActiveIronclad.Get(), &volkhov.GetObject());

    // Boarding takes the first eight followers aboard and leaves the squad's lists empty.
    std::vector<ObjectRef> following = SoldierManager::Instance->SoldiersFollowing;
    Tap(w, "BoardShipButton");
    ASSERT_TRUE(volkhov.PlayerOnShip);
    EXPECT_TRUE(Ships().PlayerOnShip);
    EXPECT_EQ(Ships().PlayersIronclad.Get(), &volkhov.GetObject());
    ASSERT_EQ(volkhov.CrewBoarded.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(volkhov.CrewBoarded[i].Get(), following[i].Get());
        EXPECT_TRUE(following[i]->GetTransform().IsChildOf(volkhov.GetObject()));
    }
    for (std::size_t i = 8; i < 12; ++i) EXPECT_FALSE(following[i]->GetTransform().IsChildOf(volkhov.GetObject()));
    EXPECT_TRUE(SoldierManager::Instance->SoldiersFollowing.empty());
    EXPECT_TRUE(SoldierManager::Instance->SoldiersNear.empty());
    EXPECT_TRUE(volkhov.BoatRigidbody->IsKinematic);
    EXPECT_FALSE(Shown(w, "NearShipUI"));

    // Along the deck to the helm.
    const Vector3 helm = volkhov.OperateShipPosition->GetTransform().Position();
    for (int i = 0; i < 20 && glm::length(helm - Player().GetTransform().Position()) > 2.f; ++i) Walk(w, 0.3);
    w.Seconds(1.2);
    ASSERT_TRUE(Shown(w, "NearBridgeUI"));

    // Every battery gun goes over to him with the helm.
    Object& gun = w->CreateObject("BatteryGun");
    CannonControl* piece = gun.AddComponent<CannonControl>();
    volkhov.CannonsLeft.push_back(piece);
    Tap(w, "OperateShipButton");
    EXPECT_TRUE(PlayerMotor::Instance->Sailing);
    EXPECT_TRUE(volkhov.PlayerSailing);
    EXPECT_EQ(Player().GetTransform().Parent(), &volkhov.GetObject());
    const Quaternion local = Player().GetTransform().LocalRotation();
    EXPECT_NEAR(std::abs(local.w), 1.f, 1e-5f);
    EXPECT_TRUE(PlayerMotor::Instance->PlayerRigidbody->IsKinematic);
    EXPECT_FALSE(Player().GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(volkhov.RearCamera->GetObject().ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), volkhov.RearCamera.Get());
    EXPECT_FALSE(CameraManager::Instance->CameraMain->Enabled());
    EXPECT_TRUE(piece->PlayerOperating);
    EXPECT_TRUE(Shown(w, "SailingShipUI"));
    EXPECT_FALSE(Shown(w, "NearBridgeUI"));
    for (std::size_t i = 0; i < 8; ++i) EXPECT_FALSE(following[i]->ActiveSelf()) << "carried men keep out of the way";

    // Full ahead moves her, and the gauge shows the falling pressure.
    const Vector3 before = volkhov.GetTransform().Position();
    Walk(w, 4.0);
    w.Frames(1);
    const Vector3 after = volkhov.GetTransform().Position();
    EXPECT_GT(glm::dot(after - before, volkhov.GetTransform().Forward()), 1.f);
    EXPECT_NEAR(after.y, 0.f, 1e-3f) << "held at the water line";
    EXPECT_LT(volkhov.SteamPressure, 60.f);
    const float needle = Math::EulerAngles(w.Find("SteamGaugeArrow").GetTransform().LocalRotation()).z;
    EXPECT_NEAR(std::remainder(needle - (135.f - 2.7f * volkhov.SteamPressure), 360.f), 0.f, 0.2f);

    // The ship information rounds its hit points half to even.
    for (auto [hp, shown] : {std::pair{148.5f, "148 HP"}, {149.5f, "150 HP"}}) {
        volkhov.HP = hp;
        w.Frames(1);
        EXPECT_EQ(w.Find("ShipHP").GetComponent<Text>()->Value, shown);
    }

    // The anchor undoes each step of the helm.
    Tap(w, "AnkerDownButton");
    EXPECT_FALSE(volkhov.PlayerSailing);
    EXPECT_FALSE(PlayerMotor::Instance->Sailing);
    EXPECT_TRUE(volkhov.BoatRigidbody->IsKinematic);
    EXPECT_EQ(Player().GetTransform().Parent(), nullptr);
    EXPECT_FALSE(PlayerMotor::Instance->PlayerRigidbody->IsKinematic);
    EXPECT_TRUE(Player().GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_FALSE(volkhov.RearCamera->GetObject().ActiveSelf());
    EXPECT_TRUE(CameraManager::Instance->CameraMain->Enabled());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
    EXPECT_FALSE(Shown(w, "SailingShipUI"));
    EXPECT_FALSE(Shown(w, "ShipInfoUI"));
    EXPECT_TRUE(volkhov.PlayerOnShip);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(following[i]->ActiveSelf());

    // 26 m from her he is ashore again, and his men are let go where they stand.
    Place(w, volkhov.GetTransform().Position() + Vector3(0.f, 0.05f, -30.f));
    w.Seconds(1.2);
    EXPECT_FALSE(volkhov.PlayerOnShip);
    EXPECT_FALSE(Ships().PlayerOnShip);
    EXPECT_FALSE(Ships().ActiveIronclad);
    EXPECT_TRUE(volkhov.CrewBoarded.empty());
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(following[i]->GetTransform().Parent(), nullptr);
    EXPECT_EQ(Ships().PlayersIronclad.Get(), &volkhov.GetObject()) << "his flagship is the ship he boarded last";
}

// Anchored, he lands the men he carried by the button: each 40 m ahead of her centre and 2 m above
// it, off by whole metres from -4 to 3 each way; then the button goes, and a second landing has
// nobody to land.
TEST(Voyage, AtAnchorHeLandsHisMen40mAheadOfHerByTheButton) {
    TestWorld w = TestWorld::Load(Harbour);
    w.Seconds(0.5);
    Squad(w, 8);
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    IroncladControl& volkhov = Ship(w, "Volkhov");
    const std::vector<ObjectRef> carried = volkhov.CrewBoarded;
    ASSERT_EQ(carried.size(), 8u);
    Tap(w, "AnkerDownButton");
    ASSERT_TRUE(Shown(w, "DisembarkSoldiersButton"));
    const Transform& hull = volkhov.GetTransform();
    const Vector3 ahead = hull.Position() + hull.Forward() * 40.f;
    // Measured a frame after the tap: two men drawn onto one spot have shoved each other apart a
    // little by then.
    ui::Click(w.Find("DisembarkSoldiersButton"));
    for (const ObjectRef& man : carried) {
        ASSERT_TRUE(man);
        EXPECT_EQ(man->GetTransform().Parent(), nullptr);
        const Vector3 off = man->GetTransform().Position() - ahead;
        EXPECT_NEAR(off.y, 2.f, 0.4f);
        for (const float d : {off.x, off.z}) {
            EXPECT_NEAR(d, std::round(d), 0.4f);
            EXPECT_GE(std::round(d), -4.f);
            EXPECT_LE(std::round(d), 3.f);
        }
    }
    EXPECT_TRUE(volkhov.CrewBoarded.empty());
    EXPECT_FALSE(Shown(w, "DisembarkSoldiersButton"));
}

TEST(Voyage, OnlyShipsOfHisSideOrOfNoSideOfferBoardingAndOnlyInside26m) {
    struct Case {
        const char* Name;
        bool Soviet;
        const char* Ship;
        float Distance;     // from the ship's centre, towards the quay
        bool Offered;
    };
    const Case cases[] = {
        {"just inside 26 m", true, "Volkhov", 25.9f, true},
        {"at 26 m", true, "Volkhov", 26.001f, false},       // past the body's float noise at rest
        {"a Finnish player at a Soviet ship", false, "Volkhov", 20.f, false},
        {"a Soviet player at the flatboat", true, "FlatboatWest", 12.f, true},
        {"a Finnish player at the flatboat", false, "FlatboatWest", 12.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Harbour);
        GameManager::Instance->UnionFaction = c.Soviet;
        IroncladControl& ship = Ship(w, c.Ship);
        const Vector3 centre = ship.GetTransform().Position();
        Place(w, {centre.x, centre.y, centre.z - c.Distance});
        w.Seconds(2.2);
        EXPECT_EQ(Shown(w, "NearShipUI"), c.Offered);
        EXPECT_EQ(ship.PlayerNear, c.Offered);
        if (!c.Offered || !ship.Flatboat) continue;
        Tap(w, "BoardShipButton");
        EXPECT_EQ(ship.Faction, c.Soviet ? 2 : 1) << "the flatboat takes his side";
        EXPECT_EQ(ship.GetObject().Tag, "Ironclad");
        EXPECT_TRUE(ship.CrewBoarded.empty());
    }
}

// At the steamer Volkhov's helm her sensor gathers the ships of his side around her (the other
// steamer and the flagship, not the mortar barge, the flatboat or the Finnish ironclad) and brings up
// the fleet commands, which he taps; ships that sail out of the sensor leave the list, and the panel
// goes when nobody is near or following.
TEST(Voyage, HisHelmsSensorGathersHisFleetForFollowStayAndCharge) {
    TestWorld w = TestWorld::Load(Harbour);
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    IroncladControl& volkhov = Ship(w, "Volkhov");
    IroncladControl& svir = Ship(w, "Svir");
    IroncladControl& flagship = Ship(w, "KrasnoyeZnamya");
    w.Frames(2);
    ASSERT_TRUE(Shown(w, "FlagshipCommandUI"));
    std::vector<ObjectRef> near = Ships().ShipsNear;
    ASSERT_EQ(near.size(), 2u) << "the steamer and the flagship, each once";
    for (const IroncladControl* ship : {&svir, &flagship})
        EXPECT_EQ(std::count(near.begin(), near.end(), ObjectRef(&ship->GetObject())), 1) << ship->ShipName;
    w.Seconds(3);                                   // the 2D sources are quiet again

    Tap(w, "ShipsFollowButton");
    EXPECT_EQ(Ships().ShipsFollowing, near);
    for (IroncladControl* ship : {&svir, &flagship}) {
        EXPECT_EQ(ship->FromIroncladMotor->Opmode, 1);
        EXPECT_EQ(ship->FromIroncladMotor->FlagShip.Get(), &volkhov.GetObject());
        EXPECT_EQ(ship->DisplayText->Text, "< " + ship->ShipName + " >");
    }
    std::vector<AudioSource*> horns = Sounding(w);
    ASSERT_EQ(horns.size(), 1u) << "one short horn";
    EXPECT_GE(horns[0]->Volume, 0.7f);
    EXPECT_LE(horns[0]->Volume, 0.8f);
    w.Seconds(3);

    Tap(w, "ShipsFollowButton");
    EXPECT_EQ(Ships().ShipsFollowing.size(), 2u) << "a second order adds nobody";
    w.Seconds(3);

    Tap(w, "ShipsStayButton");
    EXPECT_TRUE(Ships().ShipsFollowing.empty());
    for (IroncladControl* ship : {&svir, &flagship}) {
        EXPECT_EQ(ship->FromIroncladMotor->Opmode, 0);
        EXPECT_EQ(ship->DisplayText->Text, ship->ShipName);
    }
    EXPECT_EQ(Sounding(w).size(), 1u) << "the double horn";
    w.Seconds(3);

    Tap(w, "ShipsChargeButton");
    EXPECT_TRUE(Sounding(w).empty()) << "a charge with nobody following is silent";

    // Out of the sensor one after the other: the panel stays while one is near.
    svir.BoatRigidbody->Teleport(volkhov.GetTransform().Position() + Vector3(0.f, 0.f, 600.f), svir.GetTransform().Rotation());
    w.Frames(3);
    EXPECT_EQ(Ships().ShipsNear, (std::vector<ObjectRef>{&flagship.GetObject()}));
    EXPECT_TRUE(Shown(w, "FlagshipCommandUI"));
    flagship.BoatRigidbody->Teleport(volkhov.GetTransform().Position() + Vector3(-600.f, 0.f, 0.f), flagship.GetTransform().Rotation());
    w.Frames(3);
    EXPECT_TRUE(Ships().ShipsNear.empty());
    EXPECT_FALSE(Shown(w, "FlagshipCommandUI"));
}

} // namespace
