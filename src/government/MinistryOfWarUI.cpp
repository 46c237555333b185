/*
 * Drives the war ministry's panel: it turns button presses into calls on MinistryOfWarManager and
 * writes the resulting levels, order counts, money and troop numbers into its text labels. The
 * panel keeps no game state of its own, so each refresh reads the managers' current values and has
 * to run after the change it shows. The range limits for levels and orders are checked here before
 * the manager is called. Closing the main view with the back button sends the order that was put
 * together. The deployment view also moves single soldiers between regions, which edits the
 * regime's lists and counters and the barracks' stationing directly.
 */
#include "government/MinistryOfWarUI.h"

#include <string>
#include <vector>

#include "frame/HelpManager.h"
#include "government/ArmyBarracksControl.h"
#include "government/MinistryOfWarManager.h"
#include "government/NationalBankManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"

// Null until OnCreate runs and again after the registered panel is destroyed, so a user of it has
// to test it first.
MinistryOfWarUI* MinistryOfWarUI::Instance = nullptr;

namespace {

// Upper limit for both the draft and the militia level; the lower limit of 0 is written into the
// Down handlers.
constexpr int TopLevel = 10;
constexpr float BarracksSpread = 6.f;          // metres either way on x and z

// A label that is not set is skipped, so a panel lacking some texts still refreshes the others.
void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Shows the level as a share of the top level, not as the share of people it affects: level 4
// reads "40 %", while at 2.5 % a level it drafts 10 % of the people. Level 10 reads "100 %".
std::string Percent(int level) { return std::to_string(level * 10) + " %"; }

// The regime keeps one soldier list per region in separate members, and this maps a region number
// to its list. The result is never null; a number other than 0 or 1 gives region 2.
std::vector<ObjectRef>* SoldierList(RegimeStrategyManager& regime, int region) {
    switch (region) {
    case 0: return &regime.SoldiersDeployedReg0;
    case 1: return &regime.SoldiersDeployedReg1;
    default: return &regime.SoldiersDeployedReg2;
    }
}

// Same mapping as SoldierList, with the same fall to region 2 for other numbers; the reference is
// to the regime's own list, not a copy.
std::vector<Ref<ArmyBarracksControl>>& BarracksOf(RegimeStrategyManager& regime, int region) {
    switch (region) {
    case 0: return regime.ArmyBarracksRegion0;
    case 1: return regime.ArmyBarracksRegion1;
    default: return regime.ArmyBarracksRegion2;
    }
}

// Where a soldier moved into the target comes from: the longer of the other two lists, ties and
// an empty first choice falling to the fixed region of each target.
int SourceFor(RegimeStrategyManager& regime, int target) {
    // Sizes of the soldier lists are compared here, not the SoldiersDeployedInRegions counters,
    // because the soldier to move is taken from a list.
    const std::size_t r0 = regime.SoldiersDeployedReg0.size(), r1 = regime.SoldiersDeployedReg1.size(),
                      r2 = regime.SoldiersDeployedReg2.size();
    // For target 0 with 3 soldiers in region 1 and 3 in region 2, the tie goes to 2; for target 1
    // with 3 in both region 0 and region 2, it goes to 0. With both other lists empty the answer
    // is still a region (1 for target 0, otherwise 0), so the caller must check that list for
    // emptiness. The result is never the target itself.
    switch (target) {
    case 0: return r2 != 0 && r1 <= r2 ? 2 : 1;
    case 1: return r2 != 0 && r0 < r2 ? 2 : 0;
    default: return r1 != 0 && r0 < r1 ? 1 : 0;
    }
}

// Moves through physics where there is a body: first the one the soldier's motor names, then one
// on the object itself, and the bare transform only when neither exists. The teleport keeps the
// present rotation.
void PlaceAt(Object& soldier, const Vector3& at) {
    SoldierMotor* motor = soldier.GetComponent<SoldierMotor>();
    Rigidbody* body = motor && motor->HumanRigidBody ? motor->HumanRigidBody.Get() : soldier.GetComponent<Rigidbody>();
    if (body) body->Teleport(at, soldier.GetTransform().Rotation());
    else soldier.GetTransform().SetPosition(at);
}

// A counter list shorter than the region number reads as 0 instead of being indexed past its end.
int RegionEntry(const RegionCounts& counts, int region) {
    return region < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(region)] : 0;
}

} // namespace

void MinistryOfWarUI::OnCreate() { Instance = this; }

// Clears the pointer only if it still names this panel, so destroying an older one after a newer
// one was created leaves the newer one registered.
void MinistryOfWarUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// --- refreshes -----------------------------------------------------------------------------------

void MinistryOfWarUI::MinistryOfWarUpdateUI() {
    // The refreshes do not depend on each other's order. The deployment table is not among them;
    // DeploymentButton and SoldierInto refresh it.
    DinarsDisplayUpdate();
    ArmyDraftUpdate();
    NationalMilitiaUpdate();
    SoldiersDraftedDispplayUpdate();
    LightVehiclesUpDate();
    TanksUpdate();
    ArtilleryUpdate();
    AircraftsUpdate();
    MercenariesUpdate();
    ReservistsUpdate();
}

// Without a bank the label keeps its last text, and the other refreshes do the same when their
// manager is absent.
void MinistryOfWarUI::DinarsDisplayUpdate() {
    if (const NationalBankManager* bank = NationalBankManager::Instance)
        Write(Dinars, "Ð " + NumberFormat::FormatRoundToEven(bank->Dinars, "0") + "M");
}

void MinistryOfWarUI::ArmyDraftUpdate() {
    if (const MinistryOfWarManager* war = MinistryOfWarManager::Instance) Write(ArmyDraftDisplay, Percent(war->ArmyDraft));
}

void MinistryOfWarUI::NationalMilitiaUpdate() {
    if (const MinistryOfWarManager* war = MinistryOfWarManager::Instance)
        Write(NationalMilitiaDisplay, Percent(war->NationalMilitia));
}

void MinistryOfWarUI::SoldiersDraftedDispplayUpdate() {
    if (const RegimeStrategyManager* regime = RegimeStrategyManager::Instance)
        Write(SoldiersDisplay, std::to_string(regime->SoldiersDrafted));
}

// Not held at 0: more in the field than drafted reads negative.
void MinistryOfWarUI::ReservistsUpdate() {
    // With 50 drafted and 60 deployed this reads -10. Moving a soldier between regions does not
    // alter the figure, since SoldierInto leaves SoldiersDeployedTotal alone.
    if (const RegimeStrategyManager* regime = RegimeStrategyManager::Instance)
        Write(ReservistsDisplay, std::to_string(regime->SoldiersDrafted - regime->SoldiersDeployedTotal));
}

void MinistryOfWarUI::LightVehiclesUpDate() {
    if (const MinistryOfWarManager* war = MinistryOfWarManager::Instance)
        Write(LightVehicles, std::to_string(war->LightVehiclesOrdered));
    // Adding a unit pays at once and cancelling one refunds it, so the money label is refreshed
    // together with the count, here and in the four refreshes below. The order handlers therefore
    // need no money refresh of their own.
    DinarsDisplayUpdate();
}

void MinistryOfWarUI::TanksUpdate() {
    if (const MinistryOfWarManager* war = MinistryOfWarManager::Instance) Write(Tanks, std::to_string(war->TanksOrdered));
    DinarsDisplayUpdate();
}

void MinistryOfWarUI::ArtilleryUpdate() {
    if (const MinistryOfWarManager* war = MinistryOfWarManager::Instance)
        Write(Artillery, std::to_string(war->ArtilleryOrdered));
    DinarsDisplayUpdate();
}

void MinistryOfWarUI::AircraftsUpdate() {
    if (const MinistryOfWarManager* war = MinistryOfWarManager::Instance)
        Write(Aircrafts, std::to_string(war->AircraftsOrdered));
    DinarsDisplayUpdate();
}

void MinistryOfWarUI::MercenariesUpdate() {
    if (const MinistryOfWarManager* war = MinistryOfWarManager::Instance)
        Write(Mercenaries, std::to_string(war->MercenariesOrdered));
    DinarsDisplayUpdate();
}

// Labels of one region in the fixed order soldiers, light vehicles, tanks, artillery, aircraft,
// mercenaries. DeploymentUpdateUI pairs them by position with its counters, so both orders must
// change together. The pointers lead to this panel's members and are valid only while it exists.
std::array<const Ref<Text>*, 6> MinistryOfWarUI::RegionLine(int region) const {
    switch (region) {
    case 0: return {&SoldiersReg0, &LightVehiclesReg0, &TanksReg0, &ArtilleryReg0, &AircraftsReg0, &MercenariesReg0};
    case 1: return {&SoldiersReg1, &LightVehiclesReg1, &TanksReg1, &ArtilleryReg1, &AircraftsReg1, &MercenariesReg1};
    default: return {&SoldiersReg2, &LightVehiclesReg2, &TanksReg2, &ArtilleryReg2, &AircraftsReg2, &MercenariesReg2};
    }
}

// Fills a table of three regions by six kinds from the regime's counters. With no regime the
// labels keep their earlier text.
void MinistryOfWarUI::DeploymentUpdateUI() {
    const RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime) return;
    const std::array<const RegionCounts*, 6> kinds = {
        &regime->SoldiersDeployedInRegions,  &regime->LightVehiclesDeployedInRegions, &regime->TanksDeployedInRegions,
        &regime->ArtilleryDeployedInRegions, &regime->AircraftsDeployedInRegions,     &regime->MercenariesDeployedInRegions};
    for (int region = 0; region < 3; ++region) {
        const std::array<const Ref<Text>*, 6> line = RegionLine(region);
        // The same index k picks the label and the counter list: k = 2 in region 1 writes
        // TanksDeployedInRegions[1] into TanksReg1.
        for (std::size_t k = 0; k < kinds.size(); ++k) Write(*line[k], std::to_string(RegionEntry(*kinds[k], region)));
    }
}

// --- levels --------------------------------------------------------------------------------------

void MinistryOfWarUI::ArmyDraftUp() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    // The manager adds the value without limiting it, so this test is what holds the level at 10
    // or below: from 9 a press gives 10, and a further press does nothing.
    if (!war || war->ArmyDraft >= TopLevel) return;
    war->ArmyDraftChange(1);
    ArmyDraftUpdate();
    // Has to follow ArmyDraftChange, which recounts the drafted soldiers that this label shows.
    SoldiersDraftedDispplayUpdate();
}

void MinistryOfWarUI::ArmyDraftDown() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    // Keeps the level from going below 0, for the same reason as the upper limit in ArmyDraftUp.
    if (!war || war->ArmyDraft <= 0) return;
    war->ArmyDraftChange(-1);
    ArmyDraftUpdate();
    SoldiersDraftedDispplayUpdate();
}

void MinistryOfWarUI::NationalMilitiaUp() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    if (!war || war->NationalMilitia >= TopLevel) return;
    war->NationalMilitiaChange(1);
    // Only the level is rewritten; unlike the draft, no soldier count on the panel is refreshed
    // with it.
    NationalMilitiaUpdate();
}

void MinistryOfWarUI::NationalMilitiaDown() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    if (!war || war->NationalMilitia <= 0) return;
    war->NationalMilitiaChange(-1);
    NationalMilitiaUpdate();
}

// --- orders --------------------------------------------------------------------------------------

void MinistryOfWarUI::LightVehiclesUp() {
    // The purchase itself happens inside the condition. When the treasury cannot pay, the call
    // returns false, nothing was ordered and the labels stay as they are. The other four Up
    // handlers work the same way.
    if (MinistryOfWarManager* war = MinistryOfWarManager::Instance; war && war->LightVehicleOrder()) LightVehiclesUpDate();
}

void MinistryOfWarUI::TanksUp() {
    if (MinistryOfWarManager* war = MinistryOfWarManager::Instance; war && war->TankOrder()) TanksUpdate();
}

void MinistryOfWarUI::ArtilleryUp() {
    if (MinistryOfWarManager* war = MinistryOfWarManager::Instance; war && war->ArtilleryOrder()) ArtilleryUpdate();
}

void MinistryOfWarUI::AircraftsUp() {
    if (MinistryOfWarManager* war = MinistryOfWarManager::Instance; war && war->AircraftOrder()) AircraftsUpdate();
}

void MinistryOfWarUI::MercenariesUp() {
    if (MinistryOfWarManager* war = MinistryOfWarManager::Instance; war && war->MercenaryOrder()) MercenariesUpdate();
}

void MinistryOfWarUI::LightVehiclesDown() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    // The manager's cancel does not check for an empty order, so without this test a press at 0
    // would refund a unit nobody bought. The other four Down handlers carry the same guard for
    // their own kind.
    if (!war || war->LightVehiclesOrdered <= 0) return;
    war->LightVehicleOrderCancel();
    LightVehiclesUpDate();
}

void MinistryOfWarUI::TanksDown() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    if (!war || war->TanksOrdered <= 0) return;
    war->TankOrderCancel();
    TanksUpdate();
}

void MinistryOfWarUI::ArtilleryDown() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    if (!war || war->ArtilleryOrdered <= 0) return;
    war->ArtilleryOrderCancel();
    ArtilleryUpdate();
}

void MinistryOfWarUI::AircraftsDown() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    if (!war || war->AircraftsOrdered <= 0) return;
    war->AircraftOrderCancel();
    AircraftsUpdate();
}

void MinistryOfWarUI::MercenariesDown() {
    MinistryOfWarManager* war = MinistryOfWarManager::Instance;
    if (!war || war->MercenariesOrdered <= 0) return;
    war->MercenaryOrderCancel();
    MercenariesUpdate();
}

// --- views ---------------------------------------------------------------------------------------

void MinistryOfWarUI::DeploymentButton() {
    // Filled before it is shown, so the view opens with current numbers.
    DeploymentUpdateUI();
    Show(MinistryOfWarDeploymentUI, true);
    // Counts every press, including one made while the view is already open.
    if (HelpManager* help = HelpManager::Instance) ++help->TopLeftIconsClicked;
}

void MinistryOfWarUI::MilitaryAdvisorButton() {
    // The advisor takes the place of the deployment view; the main view is left as it was.
    Show(MilitaryAdvisorUI, true);
    Show(MinistryOfWarDeploymentUI, false);
}

void MinistryOfWarUI::BackButton() {
    // Being shown is what marks an order as ready to go, so this is tested before the view is
    // hidden. A further press with the main view already closed sends nothing and merely hides the
    // other two views.
    if (Shown(MinistryOfWarMainUI)) {
        if (MinistryOfWarManager* war = MinistryOfWarManager::Instance) war->WeaponOrderSend();
        Show(MinistryOfWarMainUI, false);
    }
    Show(MinistryOfWarDeploymentUI, false);
    Show(MilitaryAdvisorUI, false);
}

// --- deployment ----------------------------------------------------------------------------------

void MinistryOfWarUI::SoldiersUpReg0() { SoldierInto(0); }
void MinistryOfWarUI::SoldiersUpReg1() { SoldierInto(1); }
void MinistryOfWarUI::SoldiersUpReg2() { SoldierInto(2); }
void MinistryOfWarUI::SoldiersDownReg0() {}

// Moves one soldier, the first in the source region's list, to a random barracks of the target
// region, and keeps lists, counters and labels in step. All the checks come before the first
// change, so a move that cannot be made leaves everything untouched.
void MinistryOfWarUI::SoldierInto(int target) {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime) return;
    const int source = SourceFor(*regime, target);
    std::vector<ObjectRef>& from = *SoldierList(*regime, source);
    const std::vector<Ref<ArmyBarracksControl>>& barracks = BarracksOf(*regime, target);
    // Covers the case where SourceFor had only empty lists to choose from, and keeps the random
    // pick below from running on an empty barracks list.
    if (from.empty() || barracks.empty()) return;
    Object* soldier = from.front().Get();
    // The pick is used directly as an index, so it relies on the upper bound being excluded: with
    // 3 barracks it must yield 0, 1 or 2.
    ArmyBarracksControl* chosen = barracks[static_cast<std::size_t>(Random::Range(0, static_cast<int>(barracks.size())))].Get();
    if (!soldier || !chosen) return;

    // Spread round the barracks into region 0, and into region 1 from region 2; on the spot otherwise.
    Vector3 at = chosen->GetTransform().Position();
    // With a barracks at x = 100 the soldier lands between 94 and 106, and likewise on z; the
    // height stays that of the barracks.
    if (target == 0 || (target == 1 && source == 2))
        at += Vector3(Random::Range(-BarracksSpread, BarracksSpread), 0.f, Random::Range(-BarracksSpread, BarracksSpread));
    PlaceAt(*soldier, at);

    SoldierMotor* motor = soldier->GetComponent<SoldierMotor>();
    // The soldier carries his region himself as well, so it must change along with the lists and
    // counters.
    if (motor) motor->Region = target;
    // One up and one down keeps the sum over the regions the same; 4, 7 and 2 with a move from
    // region 1 to 0 become 5, 6 and 2.
    ++regime->SoldiersDeployedInRegions[static_cast<std::size_t>(target)];
    --regime->SoldiersDeployedInRegions[static_cast<std::size_t>(source)];

    // Stationed at every barracks of the region with room; the one he belongs to stays his.
    if (ArmyBarracksControl* own = motor ? motor->RefArmyBarracksControl.Get() : nullptr) {
        // Removes every entry for this soldier from his own barracks before the room is counted,
        // so the place he leaves is free if that barracks is among the target's. A soldier without
        // a motor or an own barracks skips the whole stationing step but is still moved and
        // counted.
        std::erase_if(own->SoldierStationed, [soldier](const ObjectRef& s) { return s.Get() == soldier; });
        for (const Ref<ArmyBarracksControl>& entry : barracks)
            if (ArmyBarracksControl* b = entry.Get(); b && static_cast<int>(b->SoldierStationed.size()) < b->MaxSoldiers)
                b->SoldierStationed.emplace_back(soldier);
    }
    // Joins at the end while moves take from the front, so those already in the target's list are
    // moved on before him. Source and target are always different lists, so this append cannot
    // invalidate the reference used by the erase below.
    SoldierList(*regime, target)->emplace_back(soldier);
    from.erase(from.begin());
    // Comes last so that the table shows the counters after the move.
    DeploymentUpdateUI();
}

void MinistryOfWarUI::Describe(TypeInfo<MinistryOfWarUI>& t) {
    using U = MinistryOfWarUI;
    // Ties each member to a name given as a string. The compiler does not check the strings
    // against the members, so renaming a member leaves its string as it was.
    t.Field("MinistryOfWarMainUI", &U::MinistryOfWarMainUI)
        .Field("MinistryOfWarDeploymentUI", &U::MinistryOfWarDeploymentUI)
        .Field("MilitaryAdvisorUI", &U::MilitaryAdvisorUI)
        .Field("Dinars", &U::Dinars)
        .Field("ArmyDraftDisplay", &U::ArmyDraftDisplay)
        .Field("NationalMilitiaDisplay", &U::NationalMilitiaDisplay)
        .Field("SoldiersDisplay", &U::SoldiersDisplay)
        .Field("ReservistsDisplay", &U::ReservistsDisplay)
        .Field("LightVehicles", &U::LightVehicles)
        .Field("Tanks", &U::Tanks)
        .Field("Artillery", &U::Artillery)
        .Field("Aircrafts", &U::Aircrafts)
        .Field("Mercenaries", &U::Mercenaries)
        .Field("SoldiersReg0", &U::SoldiersReg0)
        .Field("LightVehiclesReg0", &U::LightVehiclesReg0)
        .Field("TanksReg0", &U::TanksReg0)
        .Field("ArtilleryReg0", &U::ArtilleryReg0)
        .Field("AircraftsReg0", &U::AircraftsReg0)
        .Field("MercenariesReg0", &U::MercenariesReg0)
        .Field("SoldiersReg1", &U::SoldiersReg1)
        .Field("LightVehiclesReg1", &U::LightVehiclesReg1)
        .Field("TanksReg1", &U::TanksReg1)
        .Field("ArtilleryReg1", &U::ArtilleryReg1)
        .Field("AircraftsReg1", &U::AircraftsReg1)
        .Field("MercenariesReg1", &U::MercenariesReg1)
        .Field("SoldiersReg2", &U::SoldiersReg2)
        .Field("LightVehiclesReg2", &U::LightVehiclesReg2)
        .Field("TanksReg2", &U::TanksReg2)
        .Field("ArtilleryReg2", &U::ArtilleryReg2)
        .Field("AircraftsReg2", &U::AircraftsReg2)
        .Field("MercenariesReg2", &U::MercenariesReg2);
    // Lists the button handlers and the two whole-view refreshes; the single-label refreshes and
    // SoldierInto are not registered, and the region moves are reached through the SoldiersUpReg
    // methods, which fix the target.
    t.Method("MinistryOfWarUpdateUI", &U::MinistryOfWarUpdateUI)
        .Method("DeploymentUpdateUI", &U::DeploymentUpdateUI)
        .Method("ArmyDraftUp", &U::ArmyDraftUp)
        .Method("ArmyDraftDown", &U::ArmyDraftDown)
        .Method("NationalMilitiaUp", &U::NationalMilitiaUp)
        .Method("NationalMilitiaDown", &U::NationalMilitiaDown)
        .Method("LightVehiclesUp", &U::LightVehiclesUp)
        .Method("TanksUp", &U::TanksUp)
        .Method("ArtilleryUp", &U::ArtilleryUp)
        .Method("AircraftsUp", &U::AircraftsUp)
        .Method("MercenariesUp", &U::MercenariesUp)
        .Method("LightVehiclesDown", &U::LightVehiclesDown)
        .Method("TanksDown", &U::TanksDown)
        .Method("ArtilleryDown", &U::ArtilleryDown)
        .Method("AircraftsDown", &U::AircraftsDown)
        .Method("MercenariesDown", &U::MercenariesDown)
        .Method("DeploymentButton", &U::DeploymentButton)
        .Method("MilitaryAdvisorButton", &U::MilitaryAdvisorButton)
        .Method("BackButton", &U::BackButton)
        .Method("SoldiersUpReg0", &U::SoldiersUpReg0)
        .Method("SoldiersUpReg1", &U::SoldiersUpReg1)
        .Method("SoldiersUpReg2", &U::SoldiersUpReg2)
        .Method("SoldiersDownReg0", &U::SoldiersDownReg0);
}

REGISTER_COMPONENT(MinistryOfWarUI);
