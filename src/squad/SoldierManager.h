#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class SoldierMotor;

// The people and riders around the player and under his command, the squad orders that act on
// them and the recruits made at his side's camp. The near lists are filled by the player's command
// sensor; an order only sets a body's state and its brain's goal: walking there is the body's.
class SoldierManager : public Component {
public:
    // The last one created wins.
    static SoldierManager* Instance;

    std::vector<ObjectRef> SoldiersNear;       // inside the player's command sensor
    std::vector<ObjectRef> SoldiersFollowing;
    std::vector<ObjectRef> SoldiersCommanded;  // recruits made at camp, until they die
    std::vector<ObjectRef> CavalryNear;        // friendly riders inside the command sensor
    std::vector<ObjectRef> CavalryFollowing;

    int MaxSoldierCommanded = 0;               // the recruiting order tops SoldiersCommanded up to it
    int SoldiersToSpawn = 0;                   // made by the last recruiting order

    // Riflemen, gun crewmen and riders of side 1 (Finnish) and side 2 (Soviet); spawners elsewhere
    // read them too.
    TemplateRef FinnishSoldierPrefab, SovietSoldierPrefab;
    TemplateRef ArtilleristFinnishPrefab, ArtilleristSovietPrefab;
    TemplateRef CavalryFinnishPrefab, CavalrySovietPrefab;
    TemplateRef MusicianBanjoNorth, MusicianBanjoSouth;   // the Soviet and the Finnish musician
    TemplateRef SniperSovietPrefab, OfficerSovietPrefab, MGSovietPrefab, FlagbearerSovietPrefab;   // a church's mix
    TemplateRef SoldierPrefab;                 // the one the last recruiting order used
    ObjectRef Soldier;                         // the last soldier this manager made
    ObjectRef Parachute;                       // the last parachute this manager attached

    void OnCreate() override;
    void OnDestroy() override;

    // Squad orders to the soldiers around the player; each answers with a voice of the player's side.
    void SoldiersNearFollowCommand();
    void SoldiersStayCommand();
    // Each follower to his own point of the 16 m square centred 100 m ahead of the player; after it
    // nobody follows him.
    void SoldiersChargeForward();
    void SoldiersNearCutTreesCommand();
    void DelaySoldiersCutTrees();
    // Crews the gun the player stands at from the soldiers near him (at least two).
    void ManCannon();
    // The near soldiers into the gunship he flies, and out again one a tap, counted passengers first
    // (SoldierManager.Air.cpp).
    void SoldiersEnterHelicopter();
    void SoldiersExitHelicopter();

    // The planner of the player's side attacks the stronghold he entered last.
    void SetArmyTarget();
    // The followers march on the map's target; a far one makes them an army group of their own,
    // unless one already stands near the player.
    void SoldiersMoveToMapTarget();

    // The followers carried aboard the ship the player boards, and their lot at sea.
    void SoldiersBoardShip();
    void SoldiersShipPassive();
    void SoldiersShipReactivate();
    void SoldiersExitShip();

    // Tops the commanded recruits up to MaxSoldierCommanded at the side's camp of the active sector.
    void NewRecuitsAtCamp();
    void DelayNewRecuitsText();


    // Boarding the vehicle the player drives (SoldierManager.Vehicles.cpp): the followers climb
    // onto its seats and the last one off again; the near soldiers get inside a carrier and out.
    void SoldiersEnterVehicle();
    void SoldiersExitVehicle();
    void SoldiersEnterInsideTank();
    void SoldiersExitFromInsdeTank();

    static void Describe(TypeInfo<SoldierManager>& t);

private:
    // The piece's component of that kind, if it carries one, gets its crew.
    template <typename Gun> void CrewGun(Object& piece);
    // A field gun, heavy gun or mortar: the first two near him to its empty posts, gunner first, and
    // the piece turns to his side; false where an enemy crew still holds it.
    template <typename Gun> bool ManPiece(Object& piece);
    // A passenger of the home nation's regiments, drawn by kind, made at the point given.
    SoldierMotor* MakePassenger(const Vector3& at);
};
