/*
 * Runs a ship's life from its start through the player's visits to its sinking. MainTimer looks
 * once a second at where the player is and calls the matching checks, guided by PlayerNear,
 * PlayerOnShip and PlayerSailing, which the boarding and helm methods set. Code that lowers HP
 * must call UpdateHP afterwards; at zero it calls ShipDestroyed, and timers then lead through
 * ShipStartSinking and SpawnRubble to ShipSunkDestroy. HullMode and the crew methods switch the
 * ship between lying still with a deck to walk on and being driven. Methods started by name are
 * registered in Describe.
 */
#include "naval/IroncladControl.h"

#include <algorithm>

#include "artillery/CannonControl.h"
#include "camp/BuildManager.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "front/StrongholdManager.h"
#include "front/WarManager.h"
#include "frame/RotatorGeneric.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladCrew.h"
#include "naval/IroncladManager.h"
#include "naval/IroncladMotor.h"
#include "naval/NavyManager.h"
#include "naval/ShipUI.h"
#include "persistence/LoadManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/MeshCollider.h"
#include "platform/NumberFormat.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/TextMesh.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "squad/OfficerAI.h"
#include "squad/SoldierManager.h"

namespace {

void Headline(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText(text);
}

// Compares by object, so duplicates of the ship go too, while empty references and the order of
// the rest are kept.
void Remove(std::vector<ObjectRef>& list, const Object& ship) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &ship; }), list.end());
}

// Empty references are skipped, so the list may keep places for men who are gone.
template <typename Each> void ForCrew(const std::vector<ObjectRef>& crew, Each&& each) {
    for (const ObjectRef& person : crew)
        if (person) each(*person);
}

} // namespace

void IroncladControl::OnStart() {
    // The number of mines the ship starts with becomes its maximum; this has to be read before
    // MineDropChanceAI begins to use them up.
    MaxMines = Mines;
    for (const Ref<Camera>& cam : {RearCamera, CannonLeftCamera, CannonRightCamera, CannonFrontCamera})
        if (cam) cam->FarClip = 600.f;
    // The motor is told to sail after 30 s. A ship the player is already on, a type-4 barge and a
    // passive ship are not started this way.
    if (!PlayerOnShip && ShipType != 4 && !PassiveShip) Invoke("StartNavColSailing", 30.f);
    // While a saved game is loading the pressure is left alone, so that a restored value is not
    // overwritten with 60.
    if (!(LoadManager::Instance && LoadManager::Instance->LoadingGame)) SteamPressure = 60.f;
    UpdateDisplayText();
    StartRoutine("MainTimer");
    // A crew component on the ship itself replaces the wired reference; if there is none, the
    // wired one stays.
    if (IroncladCrew* crew = GetComponent<IroncladCrew>()) RefIroncladCrew = crew;
}

// Waits before its first pass, so nothing is checked in the frame of the start. Because a pass
// takes a second, the chances drawn in MineDropChanceAI and SailingSkillDraw are chances per
// second.
Routine IroncladControl::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        if (Destroyed) {
            // A wreck he still stands on keeps its leaving check, or he would never be let off it.
            if (PlayerOnShip && !PlayerSailing) CheckPlayerNear();
            continue;
        }
        if (!PlayerOnShip) {
            MineDropChanceAI();
            // While the player sails or stands on some other ship, this one does not look for him;
            // otherwise passing close by would make it claim him as its own.
            const bool sailing = PlayerMotor::Instance && PlayerMotor::Instance->Sailing;
            const bool aboard = IroncladManager::Instance && IroncladManager::Instance->PlayerOnShip;
            if (!sailing && !aboard) CheckPlayerNear();
        } else if (!PlayerSailing) {
            // Aboard but away from the helm, the same check works the other way: once he is 26 m
            // off, it lets him leave the ship.
            CheckPlayerNear();
            // The mortar's box collider is switched on again on each such pass, so it is back
            // within a second of his leaving the helm. Flatboats are left out even if they are of
            // type 4.
            if (ShipType == 4 && !Flatboat && MortarControl)
                if (BoxCollider* col = MortarControl->GetComponent<BoxCollider>()) col->SetEnabled(true);
        }
        // Tested after CheckPlayerNear because that call may just have changed it. At the helm the
        // check is not run, and the flag keeps the value it had when he took over.
        if (!PlayerNear) continue;
        if (PlayerSailing) {
            CannonsReloadUpdate();
            SailingSkillDraw();
        } else {
            CheckPlayerNearBridge();
        }
    }
}

// Brings the ship's state into line with HP after a hit. The name plate is refreshed even if the
// ship survives.
void IroncladControl::UpdateHP() {
    UpdateDisplayText();
    if (HP > 0.f) return;
    // Set to zero before the test for Destroyed: a wreck that is hit again stays at zero and is
    // not counted, rewarded or sunk a second time.
    HP = 0.f;
    if (Destroyed) return;
    if (HitByPlayer)
        if (SkillManager* skills = SkillManager::Instance) {
            // The sides are 2 for a Soviet player and 1 otherwise. Sinking a ship of his own costs
            // him skill, an enemy earns it, and faction 0 does neither.
            const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
            const int own = soviet ? 2 : 1, enemy = soviet ? 1 : 2;
            if (Faction == own) skills->ShipDestroyedNegativeSkillGain();
            else if (Faction == enemy) skills->ShipDestroyedSkillGain();
        }
    ShipDestroyed();
    Destroyed = true;
    // The man at the helm dies with his ship. One who merely stands on deck is spared here and is
    // let off when the wreck goes down.
    if (PlayerSailing)
        if (PlayerMotor* player = PlayerMotor::Instance)
            if (PlayerStats* stats = player->FromPlayerStats.Get()) {
                stats->Health = 0;
                stats->HealthUpdate();
            }
}

// Needs calling again when Opmode changes: the marks around the name show mode 1 and are not
// refreshed by themselves.
void IroncladControl::UpdateDisplayText() {
    if (!DisplayText) return;
    const bool following = FromIroncladMotor && FromIroncladMotor->Opmode == 1;
    DisplayText->Text = following ? "< " + ShipName + " >" : ShipName;
}

// Makes the ship a wreck: smoke and explosion, the navy's books, the headlines and the horn.
// UpdateHP calls it once, before it sets Destroyed. The object itself stays until the timers have
// run.
void IroncladControl::ShipDestroyed() {
    if (PlayerNear && ShipUI::Instance) Show(ShipUI::Instance->NearBridgeUI, false);
    Show(DestroyedSmokeParticles, true);
    Show(DestroyedExplosionParticles, true);
    // A whole number of seconds from 10 to 20, both included. With the 30 s that ShipStartSinking
    // adds, the wreck is gone 40 to 50 s after the last hit.
    Invoke("ShipStartSinking", static_cast<float>(Random::RangeInclusive(10, 20)));
    const bool aboard = PlayerOnShip || PlayerSailing;
    if (NavyManager* navy = NavyManager::Instance) {
        // Faction 1 has its own totals; a ship of any other faction, 0 included, is booked as a
        // Union loss.
        if (Faction == 1) {
            navy->ShipsLostTotalCSN += 1;
            navy->ConfederateShipsLeft -= 1;
        } else {
            navy->ShipsLostTotalUnion += 1;
            navy->UnionShipsLeft -= 1;
        }
        navy->UpdateNavyCounterUI();
    }
    LowerKindCounter();
    // Comes after LowerKindCounter so that, if he was aboard, the player's own loss is the last
    // headline set.
    if (aboard) Headline(Faction == 1 ? "Your Ironclad is destroyed!" : "Your vessel is destroyed!");
    if (FromIroncladMotor && FromIroncladMotor->MainAudioSource && SoundClips::Instance)
        FromIroncladMotor->MainAudioSource->PlayOneShot(SoundClips::Instance->HornLong);
}

// The kind's headline and afloat counter; kinds without one show and lower nothing.
void IroncladControl::LowerKindCounter() {
    NavyManager* navy = NavyManager::Instance;
    // Takes the counter as a member pointer, so the cases below need no test of their own for a
    // missing manager; the headline is shown either way.
    auto lower = [&](int NavyManager::*counter) {
        if (navy) navy->*counter -= 1;
    };
    if (Faction == 1) {
        switch (ShipType) {
        case 2: Headline("CSN Steamer destroyed!"); lower(&NavyManager::SteamerGunboatsCSN); break;
        case 3:
            // Type 3 covers three kinds of ship, told apart by these flags, with TorpedoBoat
            // tested first. Only the plain ironclad is also taken out of the list of ironclads.
            if (TorpedoBoat) { Headline("CSN Torpedoboat destroyed!"); lower(&NavyManager::TorpedoBoatsCSN); }
            else if (GunBoatSmall) { Headline("CSN Gunboat destroyed!"); lower(&NavyManager::GunboatsCSN); }
            else {
                Headline("CSN Ironclad destroyed!");
                lower(&NavyManager::IroncladsCSN);
                if (navy) Remove(navy->ListIroncladsCSN, GetObject());
            }
            break;
        case 4: Headline("CSN Mortar Barge destroyed!"); lower(&NavyManager::MortarBargesCSN); break;
        case 6: Headline("CSN Transport destroyed!"); lower(&NavyManager::TransportsCSN); break;
        default: break;
        }
        return;
    }
    switch (ShipType) {
    case 1:
        // On this side the flag SloopOfWar splits type 1 into flagships, which leave the Flagships
        // list, and ordinary ironclads, which just lower their counter.
        if (SloopOfWar) {
            Headline("Soviet Flagship Destroyed!");
            lower(&NavyManager::SloopOfWarsUnion);
            if (navy) Remove(navy->Flagships, GetObject());
        } else {
            Headline("Soviet Ironclad destroyed!");
            lower(&NavyManager::IroncladsUnion);
        }
        break;
    case 2: Headline("Soviet Steamer destroyed!"); lower(&NavyManager::SteamerGunboatsUnion); break;
    // Unlike on the other side, type 3 without either flag has no headline and no counter here.
    case 3:
        if (TorpedoBoat) { Headline("Soviet Torpedoboat destroyed!"); lower(&NavyManager::TorpedoBoatsUnion); }
        else if (GunBoatSmall) { Headline("Soviet Gunboat destroyed!"); lower(&NavyManager::GunboatsUnion); }
        break;
    case 4: Headline("Soviet Mortar Barge destroyed!"); lower(&NavyManager::MortarBargesUnion); break;
    case 6: Headline("Soviet Transport destroyed!"); lower(&NavyManager::TransportsUnion); break;
    default: break;
    }
}

// A wreck in tow when the timer fires does not sink, so that it can still be brought to a dock,
// where SalvageComplete removes it.
void IroncladControl::ShipStartSinking() {
    if (Towed) return;
    Sinking = true;
    // One second before ShipSunk, because SpawnRubble needs the ship's position and the object is
    // destroyed after that.
    Invoke("SpawnRubble", 29.f);
    Invoke("ShipSunk", 30.f);
}

// Half the wrecks leave nothing. The others leave wood, and half of those iron as well, so wood
// alone and wood with iron come up in a quarter of cases each, given both prefabs.
void IroncladControl::SpawnRubble() {
    NavyManager* navy = NavyManager::Instance;
    if (!navy || Random::Value() <= 0.5f) return;
    Vector3 at = GetTransform().Position();
    // The rubble is put at height 0, whatever height the hull has by then.
    at.y = 0.f;
    World& world = GetObject().GetWorld();
    const Quaternion upright{1.f, 0.f, 0.f, 0.f};
    if (navy->RubbleWoodPrefab) Rubble = world.Instantiate(navy->RubbleWoodPrefab, at, upright);
    // Rubble holds one reference, so when both are made it ends up pointing at the iron.
    if (Random::Value() > 0.5f && navy->RubbleIronPrefab) Rubble = world.Instantiate(navy->RubbleIronPrefab, at, upright);
}

void IroncladControl::ShipSunk() { ShipSunkDestroy(); }

void IroncladControl::ShipSunkDestroy() {
    // Whoever still stands on the wreck steps off it first: destroying the hull takes its children
    // with it, and the manager would go on thinking him aboard.
    if (PlayerSailing) AnkerDown();
    // Not an else: AnkerDown leaves PlayerOnShip set, so a man who was at the helm passes through
    // here as well. PlayerExitShip then takes him off the hull and clears the manager's
    // references.
    if (PlayerOnShip) {
        if (ShipUI* ui = ShipUI::Instance) {
            Show(ui->NearShipUI, false);
            Show(ui->ShipNearInfoUI, false);
            Show(ui->DisembarkSoldiersButton, false);
            Show(ui->ExitToDeckButton, false);
        }
        PlayerExitShip();
    }
    // Kept last, since the steps above still use the ship's members and its place as the player's
    // parent.
    GetObject().GetWorld().Destroy(GetObject());
}

// Lying still with a walkable deck, or driven on its hull collider (the box for a type-4 barge).
void IroncladControl::HullMode(bool kinematic) {
    // A type-4 barge uses the box even if a capsule is wired, and the capsule is then not touched.
    if (ShipType == 4) {
        if (ShipBoxCol) ShipBoxCol->SetEnabled(!kinematic);
    } else if (ShipCapsuleCol) {
        ShipCapsuleCol->SetEnabled(!kinematic);
    }
    if (BoatRigidbody) BoatRigidbody->IsKinematic = kinematic;
    // The decks go the opposite way to the hull collider, so the ship is either walked on or
    // driven. There may be up to four, and unwired ones are skipped.
    for (const Ref<MeshCollider>& deck : {HullMeshCol, HullMeshCol2, HullMeshCol3, HullMeshCol4})
        if (deck) deck->SetEnabled(kinematic);
}

void IroncladControl::BoatKinematic() { HullMode(true); }

void IroncladControl::BoatNonKinematic() { HullMode(false); }

// Decides between freezing and hiding for both directions below. It must answer the same when the
// crew is put away and when it is brought back: men who were frozen would stay frozen if they were
// merely made active.
bool IroncladControl::CrewStaysVisible() const {
    return ShipType == 2 || ShipType == 5 || GunBoatSmall || TorpedoBoat;
}

// A crew that stays in sight is frozen in place (body, animation, brain and sensor off, body asleep)
// or brought back to life.
void IroncladControl::FreezeCrew(bool frozen) {
    ForCrew(Crew, [frozen](Object& person) {
        SoldierMotor* body = person.GetComponent<SoldierMotor>();
        // A person without a SoldierMotor is left entirely as he is, even if he has a brain or a
        // collider.
        if (!body) return;
        body->SetEnabled(!frozen);
        if (body->HumanAnimator) body->HumanAnimator->SetEnabled(!frozen);
        // A person has one brain or the other; if a SoldierAI is found, an OfficerAI on him is not
        // looked for.
        if (SoldierAI* ai = person.GetComponent<SoldierAI>()) {
            ai->SetEnabled(!frozen);
            Show(ai->SoldierDetect, !frozen);
        } else if (OfficerAI* officer = person.GetComponent<OfficerAI>()) {
            officer->SetEnabled(!frozen);
            Show(officer->SoldierDetect, !frozen);
        }
        if (body->HumanRigidBody) {
            // The kinematic flag is changed before the sleep or wake call, so a body is woken when
            // physics may already move it again.
            body->HumanRigidBody->IsKinematic = frozen;
            if (frozen) body->HumanRigidBody->Sleep();
            else body->HumanRigidBody->WakeUp();
        }
        if (CapsuleCollider* capsule = person.GetComponent<CapsuleCollider>()) capsule->SetEnabled(!frozen);
    });
}

// Puts the crew away, both when the player takes the helm and when he leaves the ship.
// CrewNonKinematic is its counterpart at boarding.
void IroncladControl::CrewKinematic() {
    if (CrewStaysVisible()) FreezeCrew(true);
    else CrewDisable();
}

void IroncladControl::CrewNonKinematic() {
    if (CrewStaysVisible()) FreezeCrew(false);
    else CrewActivate();
}

// Switches off the whole person, so he disappears and his components rest. CrewActivate brings the
// same men back and creates no new ones.
void IroncladControl::CrewDisable() {
    ForCrew(Crew, [](Object& person) { person.SetActive(false); });
}

void IroncladControl::CrewActivate() {
    ForCrew(Crew, [](Object& person) { person.SetActive(true); });
}

// Runs 30 s after the start for ships that OnStart let through. Reverse is cleared so that the
// ship sets off ahead.
void IroncladControl::StartNavColSailing() {
    if (!FromIroncladMotor) return;
    FromIroncladMotor->NavColSailing = true;
    FromIroncladMotor->Reverse = false;
}

// Running aground has an effect only in sector 6 and while marines are left. It may be called for
// contact after contact: the landing sets Marines to 0, which closes this test.
void IroncladControl::TerrainCollision() {
    if (Marines > 0 && WarManager::Instance && WarManager::Instance->ActiveSector == 6) SpawnMarinesChance();
}

// The marines are the Soviet side's men whichever side the player is on: a side-2 ship lands its
// own, half of them (to the even) while he is Soviet, all of them otherwise.
void IroncladControl::SpawnMarinesChance() {
    if (Faction != 2) return;
    const StrongholdManager* strongholds = StrongholdManager::Instance;
    // The first stronghold in the list is the goal of the landing. The tests run in this order
    // because the entry can be read only when the list is not empty.
    if (!strongholds || strongholds->ConfederateStrongholdsSector6.empty() || !strongholds->ConfederateStrongholdsSector6[0]) return;
    const Vector3 d = strongholds->ConfederateStrongholdsSector6[0]->GetTransform().Position() - GetTransform().Position();
    // 160000 is 400 squared: a ship aground 400 or more away keeps its marines for a later
    // contact.
    if (glm::dot(d, d) >= 160000.f) return;
    // The front guns pause for 60 s while the men go ashore; the ready flag drops right away.
    CannonsFrontStartReloadLongAI();
    const SoldierManager* soldiers = SoldierManager::Instance;
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    // Halves go to the even number: 5 marines give 2.5 and land 2, 7 give 3.5 and land 4, and a
    // single one gives 0.5 and lands nobody.
    const int count = soviet ? static_cast<int>(NumberFormat::RoundToEven(Marines * 0.5f, 0)) : Marines;
    const int sector = WarManager::Instance ? WarManager::Instance->ActiveSector : 0;
    const Transform& t = GetTransform();
    // The manager and prefab are tested in the loop condition, so without them nobody lands, but
    // the code after the loop still runs.
    for (int i = 0; soldiers && soldiers->SovietSoldierPrefab && i < count; ++i) {
        // The men appear 34 units ahead of the ship's position and 4 above it. The scatter follows
        // the world's axes, not the ship's: up to 6 either way in x and 3 in z.
        const Vector3 at = t.Position() + t.Forward() * 34.f + Vector3(Random::Range(-6.f, 6.f), 4.f, Random::Range(-3.f, 3.f));
        Object* marine = GetObject().GetWorld().Instantiate(soldiers->SovietSoldierPrefab, at, Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!marine) continue;
        // Overwritten on each pass, so after the landing it refers to the last man put ashore.
        Marine = marine;
        if (SoldierMotor* body = marine->GetComponent<SoldierMotor>()) body->Sector = sector;
    }
    // The whole store is spent even when just half of it landed, so a ship makes one landing.
    Marines = 0;
}

// Astern by 0.6 of the capsule's height. If the capsule lies along the hull and is 50 long, that
// is 30 units back, 5 beyond its end, which keeps the mine clear of the ship dropping it. Without
// a capsule the point is the ship's own position.
Vector3 IroncladControl::MineDropPoint(const Object& ship, const CapsuleCollider* capsule) {
    const Transform& t = ship.GetTransform();
    return t.Position() - t.Forward() * (0.6f * (capsule ? capsule->Height : 0.f));
}

// A torpedo boat or gunboat of kind 3 that sees an enemy drops a mine now and then, only near the
// ship the player sails.
void IroncladControl::MineDropChanceAI() {
    if (ShipType != 3 || !(TorpedoBoat || GunBoatSmall)) return;
    if (!PlayerMotor::Instance || !PlayerMotor::Instance->Sailing) return;
    // One chance in a hundred per call, which is about one drop in 100 s at MainTimer's pace.
    // Without mines left the ship does nothing more.
    if (Random::Value() <= 0.99f || Mines <= 0) return;
    const IroncladManager* ships = IroncladManager::Instance;
    // Since the player is sailing at this point, ActiveIronclad stands for his ship.
    if (!ships || !ships->ActiveIronclad) return;
    const Vector3 d = ships->ActiveIronclad->GetTransform().Position() - GetTransform().Position();
    // 22500 is 150 squared, so the mine falls only within 150 units of him.
    if (glm::dot(d, d) >= 22500.f) return;
    if (!RefIroncladAI || RefIroncladAI->EnemyShipsNear.empty()) return;
    // The mine is taken off the stock before the template is looked up, so the stock drops even if
    // no mine can be created.
    Mines -= 1;
    BuildManager* build = BuildManager::Instance;
    // Faction 1 lays its own kind of mine; other factions lay the Union one.
    const TemplateRef* mine = build ? (Faction == 1 ? &build->TorpedoMineCSA : &build->TorpedoMineUnion) : nullptr;
    if (mine && *mine)
        TorpedoMine = GetObject().GetWorld().Instantiate(*mine, MineDropPoint(GetObject(), ShipCapsuleCol.Get()), Quaternion(1.f, 0.f, 0.f, 0.f));
    if (FromIroncladMotor && FromIroncladMotor->MainAudioSource && SoundClips::Instance)
        FromIroncladMotor->MainAudioSource->PlayOneShot(SoundClips::Instance->TorpedoMineDrop, 0.7f);
}

void IroncladControl::Describe(TypeInfo<IroncladControl>& t) {
    using C = IroncladControl;
    t.Field("FromIroncladMotor", &C::FromIroncladMotor)
        .Field("RefIroncladAI", &C::RefIroncladAI)
        .Field("RefIroncladCrew", &C::RefIroncladCrew)
        .Field("ShipName", &C::ShipName)
        .Field("ShipTypeName", &C::ShipTypeName)
        .Field("ShipType", &C::ShipType)
        .Field("HP", &C::HP)
        .Field("Faction", &C::Faction)
        .Field("CoalBarge", &C::CoalBarge)
        .Field("SteamPressure", &C::SteamPressure)
        .Field("PlayerNear", &C::PlayerNear)
        .Field("PlayerOnShip", &C::PlayerOnShip)
        .Field("PlayerNearBridge", &C::PlayerNearBridge)
        .Field("PlayerSailing", &C::PlayerSailing)
        .Field("PassiveShip", &C::PassiveShip)
        .Field("BoatRigidbody", &C::BoatRigidbody)
        .Field("ShipCapsuleCol", &C::ShipCapsuleCol)
        .Field("ShipBoxCol", &C::ShipBoxCol)
        .Field("HullMeshCol", &C::HullMeshCol)
        .Field("HullMeshCol2", &C::HullMeshCol2)
        .Field("HullMeshCol3", &C::HullMeshCol3)
        .Field("HullMeshCol4", &C::HullMeshCol4)
        .Field("BoardShipPosition", &C::BoardShipPosition)
        .Field("OperateShipPosition", &C::OperateShipPosition)
        .Field("OperateShipRange", &C::OperateShipRange)
        .Field("Rudder1", &C::Rudder1)
        .Field("Rudder2", &C::Rudder2)
        .Field("Propeller1", &C::Propeller1)
        .Field("Propeller2", &C::Propeller2)
        .Field("RearCamera", &C::RearCamera)
        .Field("CannonFrontCamera", &C::CannonFrontCamera)
        .Field("CannonLeftCamera", &C::CannonLeftCamera)
        .Field("CannonRightCamera", &C::CannonRightCamera)
        .Field("ActiveCannonSide", &C::ActiveCannonSide)
        .Field("CannonsLeft", &C::CannonsLeft)
        .Field("CannonsRight", &C::CannonsRight)
        .Field("CannonsFront", &C::CannonsFront)
        .Field("Gun42PoundersLeft", &C::Gun42PoundersLeft)
        .Field("Gun42PoundersRight", &C::Gun42PoundersRight)
        .Field("Gun42PoundersFront", &C::Gun42PoundersFront)
        .Field("CannonsFrontReady", &C::CannonsFrontReady)
        .Field("CannonsLeftReady", &C::CannonsLeftReady)
        .Field("CannonsRightReady", &C::CannonsRightReady)
        .Field("ReloadTime", &C::ReloadTime)
        .Field("MaxCannonShells", &C::MaxCannonShells)
        .Field("Towed", &C::Towed)
        .Field("IroncladTowing", &C::IroncladTowing)
        .Field("BargeTowed", &C::BargeTowed)
        .Field("Crew", &C::Crew)
        .Field("CrewBoarded", &C::CrewBoarded)
        .Field("MaxCrewBoarded", &C::MaxCrewBoarded)
        .Field("Marines", &C::Marines)
        .Field("Marine", &C::Marine)
        .Field("CrewIsSpawned", &C::CrewIsSpawned)
        .Field("SloopOfWar", &C::SloopOfWar)
        .Field("Flatboat", &C::Flatboat)
        .Field("TorpedoBoat", &C::TorpedoBoat)
        .Field("TorpedoBoatChargeCoolingDown", &C::TorpedoBoatChargeCoolingDown)
        .Field("GunBoatSmall", &C::GunBoatSmall)
        .Field("Coal", &C::Coal)
        .Field("CannonShells", &C::CannonShells)
        .Field("Mines", &C::Mines)
        .Field("MaxMines", &C::MaxMines)
        .Field("TorpedoMine", &C::TorpedoMine)
        .Field("MortarControl", &C::MortarControl)
        .Field("Sinking", &C::Sinking)
        .Field("Destroyed", &C::Destroyed)
        .Field("Rubble", &C::Rubble)
        .Field("HitByPlayer", &C::HitByPlayer)
        .Field("DestroyedSmokeParticles", &C::DestroyedSmokeParticles)
        .Field("DestroyedExplosionParticles", &C::DestroyedExplosionParticles)
        .Field("ChimneySmoke1", &C::ChimneySmoke1)
        .Field("ChimneySmoke2", &C::ChimneySmoke2)
        .Field("WaterParticles", &C::WaterParticles)
        .Field("DisplayText", &C::DisplayText)
        .Field("OrderMarker", &C::OrderMarker);
    // The strings repeat the member names. Invoke is given several of them, such as
    // ShipStartSinking, SpawnRubble, ShipSunk and the reload endings, so a renamed method must be
    // changed here and at its Invoke call.
    t.Method("UpdateHP", &C::UpdateHP)
        .Method("UpdateDisplayText", &C::UpdateDisplayText)
        .Method("ShipDestroyed", &C::ShipDestroyed)
        .Method("ShipStartSinking", &C::ShipStartSinking)
        .Method("SpawnRubble", &C::SpawnRubble)
        .Method("ShipSunk", &C::ShipSunk)
        .Method("ShipSunkDestroy", &C::ShipSunkDestroy)
        .Method("BoatKinematic", &C::BoatKinematic)
        .Method("BoatNonKinematic", &C::BoatNonKinematic)
        .Method("CrewKinematic", &C::CrewKinematic)
        .Method("NearDockTrue", &C::NearDockTrue)
        .Method("NearDockFalse", &C::NearDockFalse)
        .Method("SalvageComplete", &C::SalvageComplete)
        .Method("CrewNonKinematic", &C::CrewNonKinematic)
        .Method("CrewDisable", &C::CrewDisable)
        .Method("CrewActivate", &C::CrewActivate)
        .Method("StartNavColSailing", &C::StartNavColSailing)
        .Method("CheckPlayerNear", &C::CheckPlayerNear)
        .Method("CheckPlayerNearBridge", &C::CheckPlayerNearBridge)
        .Method("PlayerBoardShip", &C::PlayerBoardShip)
        .Method("PlayerOperateShip", &C::PlayerOperateShip)
        .Method("SetCannonsOperatedByPlayer", &C::SetCannonsOperatedByPlayer)
        .Method("AnkerDown", &C::AnkerDown)
        .Method("PlayerExitShip", &C::PlayerExitShip)
        .Method("CannonsFire", &C::CannonsFire)
        .Method("CannonsFrontStartReload", &C::CannonsFrontStartReload)
        .Method("CannonsLeftStartReload", &C::CannonsLeftStartReload)
        .Method("CannonsRightStartReload", &C::CannonsRightStartReload)
        .Method("CannonsFrontStartReloadAI", &C::CannonsFrontStartReloadAI)
        .Method("CannonsLeftStartReloadAI", &C::CannonsLeftStartReloadAI)
        .Method("CannonsRightStartReloadAI", &C::CannonsRightStartReloadAI)
        .Method("CannonsFrontStartReloadLongAI", &C::CannonsFrontStartReloadLongAI)
        .Method("CannonsFrontReloaded", &C::CannonsFrontReloaded)
        .Method("CannonsLeftReloaded", &C::CannonsLeftReloaded)
        .Method("CannonsRightReloaded", &C::CannonsRightReloaded)
        .Method("CannonsFrontReloadedAI", &C::CannonsFrontReloadedAI)
        .Method("CannonsLeftReloadedAI", &C::CannonsLeftReloadedAI)
        .Method("CannonsRightReloadedAI", &C::CannonsRightReloadedAI)
        .Method("CannonsReloadUpdate", &C::CannonsReloadUpdate)
        .Method("TerrainCollision", &C::TerrainCollision)
        .Method("SpawnMarinesChance", &C::SpawnMarinesChance)
        .Method("MineDropChanceAI", &C::MineDropChanceAI);
    // MainTimer is registered as a routine, not as a method, because it is a coroutine that
    // OnStart starts by this name with StartRoutine.
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(IroncladControl);
