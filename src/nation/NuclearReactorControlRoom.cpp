/*
 * Runs the reactor from one 2 s loop that looks for the player, staffs the site and steps the
 * core. The first close visit sets NuclearSiteInspected, and from then on NuclearCoreUpdate runs
 * wherever the player is. Each step works out power from the rods, then the yields and the
 * temperature from that power, and a hot core is passed to MeltdownRisk. Its alarm sets
 * CoreMeltedDown, which stops the core, and books Meltdown for later; MeltdownDone keeps that to
 * one run.
 */
#include "nation/NuclearReactorControlRoom.h"

#include "artillery/DestructionControl.h"
#include "frame/QuickTextUI.h"
#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/NuclearManager.h"
#include "nation/NuclearMeltdownCloud.h"
#include "nation/NuclearReactor.h"
#include "nation/NuclearUI.h"
#include "nation/PeopleSwitch.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {

// Both radii are held squared, the form PlayerWithin is given: 10 m is 100 and 400 m is 160,000.
constexpr float NearSqr = 100.f;               // 10 m
constexpr float AreaSqr = 400.f * 400.f;
// The core's yields and the alarm's chance are per cycle, not per second, so a shorter cycle makes
// warheads and meltdowns come sooner.
constexpr float CycleSeconds = 2.f;
// The first component is w, so this is the identity rotation.
const Quaternion Upright(1.f, 0.f, 0.f, 0.f);

void Colour(const std::string& text) {
    if (QuickTextUI* quick = QuickTextUI::Instance) quick->SetColorText(text);
}

} // namespace

// Restarting keeps a single loop when the object is switched off and on; a second loop would
// double the core's output.
void NuclearReactorControlRoom::OnEnable() { RestartRoutine("MainTimer"); }

Routine NuclearReactorControlRoom::MainTimer() {
    for (;;) {
        co_await Wait(CycleSeconds);
        // This comes before the inspection test below, so the visit that inspects the site also
        // gets the core's first step in the same cycle.
        CheckPlayerNear();
        CheckPlayerInArea();
        const NuclearManager* programme = NuclearManager::Instance;
        if (programme && programme->NuclearSiteInspected) NuclearCoreUpdate();
    }
}

void NuclearReactorControlRoom::CheckPlayerNear() {
    NuclearUI* ui = NuclearUI::Instance;
    if (people_switch::PlayerWithin(GetTransform().Position(), NearSqr)) {
        // The panel is opened once per approach. A player who closes it with its back button must
        // go beyond 10 m and return to see it again.
        if (PlayerNear) return;
        PlayerNear = true;
        NuclearManager* programme = NuclearManager::Instance;
        if (programme && !programme->NuclearSiteInspected) {
            programme->NuclearSiteInspected = true;
            programme->NuclearProgramStarted = true;
            Show(CoolingTowerSteamParticles1, true);
        }
        if (ui) ui->Open();
    } else if (PlayerNear) {
        PlayerNear = false;
        if (ui) ui->Close();
    }
}

// Tower 1's steam, lit by the first visit, goes out as he leaves the area and stays out when he
// comes back.
void NuclearReactorControlRoom::CheckPlayerInArea() {
    if (people_switch::PlayerWithin(GetTransform().Position(), AreaSqr)) {
        // This runs on every cycle in the area, but the count is zeroed after the first, so later
        // calls make nobody unless WorkersSimulated is raised again.
        SpawnSimulatedWorkers();
        if (PlayerInArea) return;
        PlayerInArea = true;
        EnableWorkers();
    } else if (PlayerInArea) {
        PlayerInArea = false;
        Show(CoolingTowerSteamParticles1, false);
        DisableWorkers();
    }
}

void NuclearReactorControlRoom::SpawnSimulatedWorkers() {
    for (int i = 0; i < WorkersSimulated; ++i) {
        // Each post is drawn separately, so ten staff come to about six scientists and four
        // police, not exactly that.
        if (Random::Value() < 0.6f) SpawnScientistWorker();
        else SpawnSecurityMP();
    }
    // The count is cleared even if a person could not be made, so a missing template or marker is
    // not tried again every 2 s.
    WorkersSimulated = 0;
}

void NuclearReactorControlRoom::SpawnScientistWorker() {
    if (const CivilianManager* civilians = CivilianManager::Instance)
        SpawnWorker(civilians->CivilianScientistT1, ScientistSpawnPositions);
}

void NuclearReactorControlRoom::SpawnSecurityMP() {
    if (const RegimeManager* regime = RegimeManager::Instance) SpawnWorker(regime->PoliceMGRegimeMPT1, SecurityMPSpawnPositions);
}

void NuclearReactorControlRoom::SpawnWorker(const TemplateRef& person, const std::vector<ObjectRef>& at) {
    // An empty list has to be turned away here, before an index is drawn from its size.
    if (at.empty() || !person) return;
    const ObjectRef& marker = at[static_cast<std::size_t>(Random::Range(0, static_cast<int>(at.size())))];
    if (!marker) return;
    Worker = Instantiate(person, marker->GetTransform().Position(), Upright);
    // Only a person with a SoldierMotor is listed, and only listed staff are handed to
    // EnableWorkers and DisableWorkers.
    if (SoldierMotor* body = Worker ? Worker->GetComponent<SoldierMotor>() : nullptr) WorkersSpawned.emplace_back(body);
}

void NuclearReactorControlRoom::EnableWorkers() { people_switch::SwitchOn(WorkersSpawnedDisabled, WorkersSpawned); }

void NuclearReactorControlRoom::DisableWorkers() { people_switch::SwitchOff(WorkersSpawned, WorkersSpawnedDisabled); }

void NuclearReactorControlRoom::NuclearCoreUpdate() {
    if (CoreMeltedDown) {
        // The part of a warhead gathered so far is lost too; finished warheads are counted in
        // NuclearManager and stay.
        PowerOutput = PlutoniumProduction = DepletedUraniumProduction = 0.f;
        return;
    }
    // With sound fuel and the rods at 0.5 this is 100, give or take 2; at 0 it is about 200 and at
    // 0.9 about 20.
    PowerOutput = Random::Range(-2.f, 2.f) + FuelRodsCondition * 100.f * (2.f - 2.f * ControlRods);
    // At a power of 100 a cycle adds up to 0.032, on average 0.016, so a warhead takes some 63
    // cycles, or about two minutes.
    PlutoniumProduction += Random::Value() * PowerOutput * 0.00008f * 4.f;
    DepletedUraniumProduction += PowerOutput * 0.001f * Random::Value();
    if (PlutoniumProduction > 1.f) {
        NuclearManager* programme = NuclearManager::Instance;
        if (programme) {
            ++programme->NuclearWarheadsReady;
            Colour("X-69 Warheads: " + std::to_string(programme->NuclearWarheadsReady));
        }
        // What lies above 1 is dropped, not carried over to the next warhead.
        PlutoniumProduction = 0.f;
    }
    // Nine steps from 0 leave the rods at 0.90000010, just above 0.9: the cold state.
    if (static_cast<double>(ControlRods) <= 0.9) CoreTemperature = PowerOutput * 3.f + Random::Range(-10.f, 10.f);
    else CoreTemperature = 90.f + Random::Range(-2.f, 2.f);
    // Rods at 0.5 give 300 degrees, give or take 16, so the limit is passed now and then. At 0.6
    // the core reaches 256 at most, with sound fuel.
    if (CoreTemperature > 310.f) MeltdownRisk();
}

void NuclearReactorControlRoom::MeltdownRisk() {
    // The chance per cycle grows with the heat: 1% at 310 degrees, about 1.9% at 600. The second
    // test keeps a further call from booking another meltdown.
    if (!(Random::Value() < CoreTemperature / 31000.f) || CoreMeltedDown) return;
    // Set at the alarm, not at the meltdown, so the core yields nothing during the 30 to 90 s
    // between them.
    CoreMeltedDown = true;
    Colour("Reactor X-69r is overheating!");
    Invoke("Meltdown", Random::Range(30.f, 90.f));
    Log::Write("Core Meltdown!!!!!!!!!!!!!!!!Core Meltdown!!!");
}

void NuclearReactorControlRoom::ControlRodIncrease() {
    // From the default 0.5 four steps reach about 0.9000001, which is above the limit, so a fifth
    // does nothing.
    if (ControlRods <= 0.9f) ControlRods += 0.1f;
}

void NuclearReactorControlRoom::ControlRodDecrease() {
    // A step is taken only from 0.1 or more, so it cannot carry the rods below 0 and the power
    // above its normal top of about 200.
    if (ControlRods >= 0.1f) ControlRods -= 0.1f;
}

// The building's damage step calls back here when it leaves the intact state, so the alarm's
// meltdown would run twice on an intact building (and a hit after the meltdown could not, as the
// building is no longer intact): the guard keeps it to one run, and the building is brought to
// heavy damage whichever way it came.
void NuclearReactorControlRoom::Meltdown() {
    if (MeltdownDone) return;
    // Set before the building is touched, because UpdateHP below can call back into this method.
    MeltdownDone = true;
    // A hit on the building comes here without the alarm, so the core has to be stopped here as
    // well.
    CoreMeltedDown = true;
    if (QuickTextUI* quick = QuickTextUI::Instance) quick->SetHeadlineText("Major Malfunction at X-69r Reactor!");
    NuclearReactor* reactor = RefNuclearReactor.Get();
    if (DestructionControl* building = reactor ? reactor->RefDestructionControl.Get() : nullptr) {
        building->HP = 0.f;
        building->UpdateHP();
        // A building that the first call leaves in state 1 needs a second call to get further.
        if (building->State == 1) building->UpdateHP();
    }
    if (NationManager* nation = NationManager::Instance) nation->NationalRegimeLoyaltyChange(-0.2f);
    if (MeltdownParticlesDmgColPrefab) {
        // Without a reactor reference the clouds rise from the control room instead.
        const Vector3 at = reactor ? reactor->GetTransform().Position() : GetTransform().Position();
        Instantiate(MeltdownParticlesDmgColPrefab, at, Upright);
        MeltdownParticlesDmgCol = Instantiate(MeltdownParticlesDmgColPrefab, at, Upright);
        // Only the second cloud is kept, to be marked as drifting; the first stays over the site.
        // Without the mark both would stand still.
        if (NuclearMeltdownCloud* drifting = MeltdownParticlesDmgCol ? MeltdownParticlesDmgCol->GetComponent<NuclearMeltdownCloud>() : nullptr)
            drifting->MovingCloud = true;
    }
    if (reactor) Show(reactor->MeltdownLineLight, true);
    Invoke("MeltdownLineLightStop", 600.f);
}

void NuclearReactorControlRoom::MeltdownLineLightStop() {
    // The reactor is looked up afresh, as ten minutes have passed since Meltdown used it.
    if (NuclearReactor* reactor = RefNuclearReactor.Get()) Show(reactor->MeltdownLineLight, false);
}

void NuclearReactorControlRoom::Describe(TypeInfo<NuclearReactorControlRoom>& t) {
    using R = NuclearReactorControlRoom;
    t.Field("RefNuclearReactor", &R::RefNuclearReactor).Required()
        .Field("PowerOutput", &R::PowerOutput)
        .Field("PlutoniumProduction", &R::PlutoniumProduction)
        .Field("DepletedUraniumProduction", &R::DepletedUraniumProduction)
        .Field("ControlRods", &R::ControlRods)
        .Field("FuelRodsCondition", &R::FuelRodsCondition)
        .Field("PlayerNear", &R::PlayerNear)
        .Field("PlayerInArea", &R::PlayerInArea)
        .Field("CoreTemperature", &R::CoreTemperature)
        .Field("CoreMeltedDown", &R::CoreMeltedDown)
        .Field("MeltdownDone", &R::MeltdownDone)
        .Field("MeltdownParticlesDmgColPrefab", &R::MeltdownParticlesDmgColPrefab).Required()
        .Field("MeltdownParticlesDmgCol", &R::MeltdownParticlesDmgCol)
        .Field("WorkersSimulated", &R::WorkersSimulated)
        .Field("WorkersSpawned", &R::WorkersSpawned)
        .Field("WorkersSpawnedDisabled", &R::WorkersSpawnedDisabled)
        .Field("Worker", &R::Worker)
        .Field("ScientistSpawnPositions", &R::ScientistSpawnPositions).NoNullItems()
        .Field("SecurityMPSpawnPositions", &R::SecurityMPSpawnPositions).NoNullItems()
        .Field("CoolingTowerSteamParticles1", &R::CoolingTowerSteamParticles1)
        .Field("CoolingTowerSteamParticles2", &R::CoolingTowerSteamParticles2);
    // Invoke and RestartRoutine name their targets by string, so a name changed here or at the
    // routine below must be changed in those calls too.
    t.Method("ControlRodIncrease", &R::ControlRodIncrease)
        .Method("ControlRodDecrease", &R::ControlRodDecrease)
        .Method("Meltdown", &R::Meltdown)
        .Method("MeltdownLineLightStop", &R::MeltdownLineLightStop)
        .Method("CheckPlayerNear", &R::CheckPlayerNear)
        .Method("CheckPlayerInArea", &R::CheckPlayerInArea)
        .Method("NuclearCoreUpdate", &R::NuclearCoreUpdate)
        .Method("MeltdownRisk", &R::MeltdownRisk)
        .Method("SpawnSimulatedWorkers", &R::SpawnSimulatedWorkers)
        .Method("SpawnScientistWorker", &R::SpawnScientistWorker)
        .Method("SpawnSecurityMP", &R::SpawnSecurityMP)
        .Method("EnableWorkers", &R::EnableWorkers)
        .Method("DisableWorkers", &R::DisableWorkers);
    t.Routine("MainTimer", &R::MainTimer);
}

REGISTER_COMPONENT(NuclearReactorControlRoom);
