/*
 * Carries a ground vehicle from its start to the removal of its wreck. At start it is entered in
 * its side's tallies and a two-second timer begins, which offers the vehicle to a player standing
 * close by and now and then raises the skill of one driving it. Damage arrives through HpUpdate,
 * which at zero hit points leads to TankDetroyed, and that schedules Destruct to clear the wreck.
 * Destroyed is the shared flag: it makes the destruction happen once and also silences the gun and
 * machine gun. Delayed steps are called by name, so they depend on the registrations in Describe.
 */
#include "vehicles/TankControl.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "front/WarManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "rivals/RoadNavi.h"
#include "vehicles/Bm13Control.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankMotor.h"
#include "vehicles/TankUI.h"
#include "vehicles/VehicleManager.h"

namespace {

// Compared with a squared distance, so no root is needed. A player exactly 5 m away is out of
// range.
constexpr float OfferRangeSqr = 25.f;          // 5 m
// Seconds from destruction to the first attempt at removing the wreck, then between attempts while
// the player is still in it.
constexpr float WreckFirstWait = 30.f, WreckRetryWait = 60.f;
constexpr float RefuelWait = 30.f;

// A side's tally entry for the vehicle's sector; a sector outside the lists has none.
void AddToSector(std::vector<int>& forces, int sector, int amount) {
    // Sectors count from 1 and the list from 0: sector 1 adds to forces[0]. Sector 0, which a
    // vehicle without a motor gets, is left out.
    if (sector >= 1 && sector <= static_cast<int>(forces.size())) forces[sector - 1] += amount;
}

// Drops every entry that points at the item. A null item would match all empty entries, so callers
// check their reference first.
template <typename T> void RemoveFrom(std::vector<Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == item; }), list.end());
}

} // namespace

// False without a motor, so an unmanned vehicle never counts as driven.
bool TankControl::DrivenByPlayer() const { return RefTankMotor && RefTankMotor->PlayerDriving; }

void TankControl::OnEnable() {
    if (!Started()) return;                     // the start step starts the timer the first time
    // Clears what was running so that a second MainTimer cannot run beside the first. This ends a
    // machine gun or flame routine too.
    StopAllRoutines();
    StartRoutine("MainTimer");
}

void TankControl::OnStart() {
    TimeSpawned = static_cast<float>(Time::Now());
    // A template value of 0 becomes 1, and the random part then gives each vehicle its own pitch:
    // from 0 the result lies between 1 and 2.2.
    if (CarEnginePitchFactor == 0.f) CarEnginePitchFactor = 1.f;
    CarEnginePitchFactor += Random::Range(0.f, 1.2f);
    // Has to come before the regional tallies below, which use Region as their index.
    SetRegion();

    // Without an AI the side is 0, which enters no tally and no respawn list.
    const int faction = RefTankAI ? RefTankAI->Faction : 0;
    if (faction == 2)
        if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
            auto addTo = [&](std::vector<int>& perRegion) {
                if (Region >= 0 && Region < static_cast<int>(perRegion.size())) perRegion[Region] += 1;
            };
            // The light flag is tested first, so a vehicle that also carries Tank or Artillery is
            // counted once, as light.
            if (LightVehicle) addTo(regime->LightVehiclesDeployedInRegions);
            else if (Tank || Artillery) addTo(regime->TanksDeployedInRegions);
        }

    FuelOil = 100.f;
    // Started before the early returns, because passive and neutral vehicles need the timer too:
    // it is what offers a passive one to the player.
    StartRoutine("MainTimer");
    ReadyToFire = true;
    if (Passive) return;
    if (faction != 1 && faction != 2) return;

    // Types 1 to 5 weigh 3 in the war tallies and are registered with the TankManager; another
    // type weighs 2 and is not registered.
    const bool counted = Type >= 1 && Type <= 5;
    const int amount = counted ? 3 : 2;
    const int sector = RefTankMotor ? RefTankMotor->Sector : 0;
    if (WarManager* war = WarManager::Instance) {
        if (faction == 1) {
            war->ConfederateForceCount += amount;
            AddToSector(war->ConfederateSectorForces, sector, amount);
        } else {
            war->UnionForceCount += amount;
            AddToSector(war->UnionSectorForces, sector, amount);
        }
    }
    if (counted)
        if (TankManager* tanks = TankManager::Instance) tanks->RegisterVehicle(GetObject(), faction);
}

// The z test comes first and wins where both hold: a vehicle at x 3000, z -6000 is in region 1,
// not 2.
void TankControl::SetRegion() {
    const Vector3 at = GetTransform().Position();
    if (at.z < -5000.f) Region = 1;
    else if (at.x > 2000.f) Region = 2;
    else Region = 0;
}

// Waits before its first check, so nothing is offered in the first two seconds. The 1 in 100
// chance at each pass gives the driving player one skill gain in about 200 s on average.
Routine TankControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
        if (DrivenByPlayer() && !Destroyed && Random::Value() < 0.01f)
            if (SkillManager* skills = SkillManager::Instance) {
                skills->Driving += skills->SkillGain;
                if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Driving+");
            }
    }
}

// Offers the vehicle to the player or withdraws the offer. While he drives it nothing is touched,
// so PlayerNear keeps its last value until he gets out.
void TankControl::CheckPlayerNear() {
    if (DrivenByPlayer()) return;
    TankManager* tanks = TankManager::Instance;
    TankUI* panels = TankUI::Instance;
    const Vector3 offset = GetTransform().Position() - PlayerMotor::PlayerPos;
    PlayerNear = glm::dot(offset, offset) < OfferRangeSqr;
    if (PlayerNear) {
        // A manned vehicle is offered only to its own side: side 2 when UnionFaction is set, side
        // 1 otherwise. PlayerNear is already true by then, so it means closeness and not
        // permission to board.
        if (!Passive) {
            const int faction = RefTankAI ? RefTankAI->Faction : 0;
            const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
            if (faction != (soviet ? 2 : 1)) return;
        }
        const PlayerMotor* player = PlayerMotor::Instance;
        // A player already in a vehicle gets no offer, and ActiveTank keeps pointing at whatever
        // it named before.
        if (player && !player->DrivingTank && tanks) {
            tanks->ActiveTank = ObjectRef(&GetObject());
            if (panels) Show(panels->NearTankUI, true);
        }
        return;
    }
    // Many vehicles run this check and share one panel, so only the one named in ActiveTank may
    // hide it. Otherwise each distant vehicle would close the offer of the one beside the player.
    if (tanks && tanks->ActiveTank.Get() == &GetObject() && panels) Show(panels->NearTankUI, false);
}

// To be called after HP has been lowered. Damage that takes HP from 10 to -15 destroys the
// vehicle, and HP then reads 0.
void TankControl::HpUpdate() {
    if (!Destroyed && HP <= 0.f) {
        TankDetroyed();
        // Sits inside the Destroyed check, so later hits on the wreck cannot count the same
        // vehicle twice.
        if (DmgByplayer >= 50.f && GameManager::Instance) ++GameManager::Instance->VehiclesDestroyed;
    }
    if (HP < 0.f) HP = 0.f;
}

void TankControl::TankDetroyed() {
    if (Destroyed) return;
    // Set before the steps below, so a call that leads back here during them ends at the check
    // above.
    Destroyed = true;
    Show(DestroyedBlastParticles, true);
    Show(DestroyedFireParticles, true);
    Show(DestroyedParticles, true);
    if (RefTankAI) Show(RefTankAI->Detect, false);
    Invoke("Destruct", WreckFirstWait);

    // Walks from the back because empty entries are erased on the way: an erase shifts only
    // entries already handled, so none is skipped. Riders who are already dead are passed over.
    for (size_t i = Soldiers.size(); i-- > 0;) {
        if (!Soldiers[i]) {
            Soldiers.erase(Soldiers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (auto* soldier = Soldiers[i]->GetComponent<SoldierMotor>(); soldier && !soldier->Dead) soldier->SoldierDeath();
    }

    // Taken out of both traffic lists at once, so the VehicleManager does not go on holding a
    // wreck in either.
    if (RefTankMotor && RefTankMotor->RefRoadNavi)
        if (VehicleManager* pool = VehicleManager::Instance) {
            RemoveFrom(pool->Vehicles, RefTankMotor->RefRoadNavi.Get());
            RemoveFrom(pool->VehiclesInPool, RefTankMotor->RefRoadNavi.Get());
        }
    // A wreck leaves its side's respawn list, so the side's next respawn pass can replace it.
    if (TankManager* tanks = TankManager::Instance) tanks->UnregisterVehicle(GetObject());
}

// Removes the wreck, or tries again a minute later while the player is in it. He may be attached
// as a child object without driving, and destroying the vehicle would then take him with it, hence
// the two tests.
void TankControl::Destruct() {
    if (Passive) return;
    const PlayerMotor* player = PlayerMotor::Instance;
    const bool playerAboard = player && player->GetTransform().IsChildOf(GetObject());
    if (playerAboard || DrivenByPlayer()) {
        Invoke("Destruct", WreckRetryWait);
        return;
    }
    Destroy(&GetObject());
}

void TankControl::RefuelAttemptSet() { Invoke("RefuelAttempt", RefuelWait); }

// Runs 30 s after RefuelAttemptSet and does nothing if there is fuel again by then. An AI vehicle
// is simply filled to 100; the player's stays empty and he is told so.
void TankControl::RefuelAttempt() {
    // Drops other pending attempts, so several requests made within the wait end in a single one.
    CancelInvoke("RefuelAttempt");
    if (FuelOil > 0.f) return;
    if (!DrivenByPlayer()) {
        FuelOil = 100.f;
        return;
    }
    // The message is shown once; the flag is not lowered again in this method.
    if (OutOfFuelMsgDisplayed) return;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Out of Fuel");
    OutOfFuelMsgDisplayed = true;
}

void TankControl::Describe(TypeInfo<TankControl>& t) {
    using C = TankControl;
    // Each string is the name under which the field is known outside the class, so renaming a
    // member in C++ alone leaves that name as it was.
    t.Field("Passive", &C::Passive)
        .Field("Type", &C::Type)
        .Field("SubType", &C::SubType)
        .Field("TimeSpawned", &C::TimeSpawned)
        .Field("Region", &C::Region)
        .Field("VehicleName", &C::VehicleName)
        .Field("VehicleType", &C::VehicleType)
        .Field("VehicleWeapon", &C::VehicleWeapon)
        .Field("FlameTank", &C::FlameTank)
        .Field("T28", &C::T28)
        .Field("BM13RocketArtillery", &C::BM13RocketArtillery)
        .Field("SoldiersSimulated", &C::SoldiersSimulated)
        .Field("SoldiersPassiveInside", &C::SoldiersPassiveInside)
        .Field("SoldiersSpawned", &C::SoldiersSpawned)
        .Field("MaxSoldiersPassiveInside", &C::MaxSoldiersPassiveInside)
        .Field("PickupZU23", &C::PickupZU23)
        .Field("PickupS5UB16", &C::PickupS5UB16)
        .Field("Police", &C::Police)
        .Field("LightVehicle", &C::LightVehicle)
        .Field("Tank", &C::Tank)
        .Field("BMP1", &C::BMP1)
        .Field("Ural375Truck", &C::Ural375Truck)
        .Field("Artillery", &C::Artillery)
        .Field("ScudMissileLauncher", &C::ScudMissileLauncher)
        .Field("OilTankerTruck", &C::OilTankerTruck)
        .Field("InConvoy", &C::InConvoy)
        .Field("TouristVehicle", &C::TouristVehicle)
        .Field("RespawnBase", &C::RespawnBase)
        .Field("MG_Soldier", &C::MG_Soldier)
        .Field("PlayerNear", &C::PlayerNear)
        .Field("RefTankAI", &C::RefTankAI)
        .Field("RefTankMotor", &C::RefTankMotor)
        .Field("RefBm13Control", &C::RefBm13Control)
        .Field("RearCamera", &C::RearCamera)
        .Field("Destroyed", &C::Destroyed)
        .Field("HP", &C::HP)
        .Field("DmgByplayer", &C::DmgByplayer)
        .Field("FuelOil", &C::FuelOil)
        .Field("OutOfFuelMsgDisplayed", &C::OutOfFuelMsgDisplayed)
        .Field("Crew", &C::Crew)
        .Field("MaxSoldiers", &C::MaxSoldiers)
        .Field("SoldierPositions", &C::SoldierPositions)
        .Field("Soldiers", &C::Soldiers)
        .Field("ProjectileType", &C::ProjectileType)
        .Field("ReadyToFire", &C::ReadyToFire)
        .Field("ShellProjectile", &C::ShellProjectile)
        .Field("MGProjectile", &C::MGProjectile)
        .Field("Projectile", &C::Projectile)
        .Field("S5RocketPrefab", &C::S5RocketPrefab)
        .Field("S5Rocket", &C::S5Rocket)
        .Field("S5RocketPos", &C::S5RocketPos)
        .Field("S5U16CooldownTime", &C::S5U16CooldownTime)
        .Field("S5U16RocketCoolingDown", &C::S5U16RocketCoolingDown)
        .Field("CannonReloadTime", &C::CannonReloadTime)
        .Field("CannonParticles", &C::CannonParticles)
        .Field("DestroyedParticles", &C::DestroyedParticles)
        .Field("DestroyedBlastParticles", &C::DestroyedBlastParticles)
        .Field("DestroyedFireParticles", &C::DestroyedFireParticles)
        .Field("MachineGunFiring", &C::MachineGunFiring)
        .Field("rocketfiretime", &C::rocketfiretime)
        .Field("FlameThrowerFiring", &C::FlameThrowerFiring)
        .Field("FlameFuel", &C::FlameFuel)
        .Field("FlamesOnGroundPrefab", &C::FlamesOnGroundPrefab)
        .Field("FlamesOnGround", &C::FlamesOnGround)
        .Field("TankEngineSource", &C::TankEngineSource)
        .Field("TankCannonSource", &C::TankCannonSource)
        .Field("CarEnginePitchFactor", &C::CarEnginePitchFactor)
        .Field("CarHorn", &C::CarHorn)
        .Field("CarHornType", &C::CarHornType);
    // The names given to Invoke are looked up among these. A method called with a delay must be
    // listed here under exactly that spelling, odd ones such as TankDetroyed included.
    t.Method("HpUpdate", &C::HpUpdate)
        .Method("TankDetroyed", &C::TankDetroyed)
        .Method("Destruct", &C::Destruct)
        .Method("CheckPlayerNear", &C::CheckPlayerNear)
        .Method("RefuelAttemptSet", &C::RefuelAttemptSet)
        .Method("RefuelAttempt", &C::RefuelAttempt)
        .Method("SetRegion", &C::SetRegion)
        .Method("FireShot", &C::FireShot)
        .Method("CannonReadyToFire", &C::CannonReadyToFire)
        .Method("CannonParticlesOff", &C::CannonParticlesOff)
        .Method("FireMG", &C::FireMG)
        .Method("MachineGunButtonDownClick", &C::MachineGunButtonDownClick)
        .Method("MachineGunButtonUpClick", &C::MachineGunButtonUpClick)
        .Method("MachineGunParticlesOFF", &C::MachineGunParticlesOFF)
        .Method("FireFlameThrower", &C::FireFlameThrower)
        .Method("FlameThrowerOff", &C::FlameThrowerOff)
        .Method("FlameDmgColOn", &C::FlameDmgColOn)
        .Method("FlameDmgColOff", &C::FlameDmgColOff)
        .Method("SpawnFlamesOnGround", &C::SpawnFlamesOnGround)
        .Method("BM13RocketsFire", &C::BM13RocketsFire)
        .Method("Bm13RocketLaunch", &C::Bm13RocketLaunch)
        .Method("BM13FireEnded", &C::BM13FireEnded)
        .Method("PickupS5U16RocketsFire", &C::PickupS5U16RocketsFire)
        .Method("FireS5U16Rocket", &C::FireS5U16Rocket)
        .Method("S5RocketsStartCooldown", &C::S5RocketsStartCooldown)
        .Method("S5RocketsReady", &C::S5RocketsReady);
    // The same holds for the names passed to StartRoutine, RestartRoutine and StopRoutine.
    t.Routine("MainTimer", &C::MainTimer).Routine("MGTimer", &C::MGTimer).Routine("FlameColTimer", &C::FlameColTimer);
}

REGISTER_COMPONENT(TankControl);
