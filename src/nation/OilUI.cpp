/*
 * Fills the oil and water panels with figures and passes their button clicks on to the managers.
 * What is shown comes from the one facility the OilManager holds as active, looked up afresh on
 * each use, so nothing here owns a rig or well. Opening a detail screen starts a routine that
 * rewrites it once a second until it is closed; the small panel and the find panels change only
 * when their update methods are called. Missing managers and text slots are passed over.
 */
#include "nation/OilUI.h"

#include <string>

#include "nation/EconomyHelpers.h"
#include "nation/OilDrillingRig.h"
#include "nation/OilField.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilWell.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"

OilUI* OilUI::Instance = nullptr;

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

std::string Rounded(float value) { return std::to_string(economy::RoundEven(value)); }

// An unknown number gives null rather than a name, and the rig screen then leaves its rock text as
// it was.
const char* RockName(int rock) {
    switch (rock) {
    case 0: return "Sand";
    case 1: return "Sandstone";
    case 2: return "Quartzite";
    case 3: return "Granite";
    case 4: return "Shale";
    default: return nullptr;
    }
}

} // namespace

void OilUI::OnCreate() { Instance = this; }

void OilUI::OnDestroy() {
    // Only the registered panel clears the pointer; if another one has taken over since, it stays
    // registered.
    if (Instance == this) Instance = nullptr;
}

// Null has three causes: no manager, no active facility, or an active object without an
// OilInfrastructure. Callers treat them alike and do nothing.
OilInfrastructure* OilUI::ActiveLink() const {
    const OilManager* registry = OilManager::Instance;
    if (!registry || !registry->ActiveOilInfrastructure) return nullptr;
    return registry->ActiveOilInfrastructure->GetComponent<OilInfrastructure>();
}

void OilUI::UpdateOilPanel() {
    const OilInfrastructure* link = ActiveLink();
    if (!link) return;
    Write(OilInfrastructureNameDisplay, link->Name);
    // Asked once and used for both texts, so exactly one of the two is switched on.
    const bool connected = link->CheckStatus();
    Show(ConnectedTextDisplay, connected);
    Show(UnconnectedTextDisplay, !connected);
}

void OilUI::UpdateOilFieldDetectedUI(OilField& field) {
    Write(SizeEst, "Est. Size: " + Rounded(field.Oil));
    Write(FieldDepth, "Depth: " + Rounded(field.Depth));
    Write(Pressure, "Pressure: " + Rounded(field.Pressure));
}

void OilUI::UpdateWaterFieldDetectedUI(WaterField& field) {
    Write(SizeEstWater, "Est. Size: " + Rounded(field.Water));
    Write(FieldDepthWater, "Depth: " + Rounded(field.Depth));
    Write(PressureWater, "Pressure: " + Rounded(field.Pressure));
}

void OilUI::OilPanelButtonClick() {
    const OilInfrastructure* link = ActiveLink();
    if (!link) return;
    // The kind of facility picks the screen: 3 the pump jack, 4 the rig, any other number the
    // common one. The choice is stored because CloseButtonClick hides whatever ActiveUI holds.
    ActiveUI = link->Type == 3 ? WellJackPumpUI : link->Type == 4 ? DrillingRigUI : InfrastructureCommonUI;
    Show(ActiveUI, true);
    // One refresh however often the screen is opened.
    RestartRoutine("UpdateUITimer");
}

void OilUI::CloseButtonClick() {
    Show(ActiveUI, false);
    // Without this the routine would go on looping once a second behind a closed screen.
    StopRoutine("UpdateUITimer");
}

void OilUI::OilRigOperate() {
    // One button serves both ways: the rig's own Drilling flag decides whether the click stops or
    // starts it, so the panel keeps no state that could disagree.
    OilDrillingRig* rig = OilManager::Instance ? OilManager::Instance->ActiveRig() : nullptr;
    if (!rig) return;
    if (rig->Drilling) rig->StopDrilling();
    else rig->StartDrilling();
}

void OilUI::BuildWellPumpJack() {
    Show(OilFieldHitOptionsUI, false);
    if (OilManager::Instance) OilManager::Instance->BuildWellPumpJackAtRig();
    // Comes after the build, so the name and connection are read from the facility that is active
    // by then.
    UpdateOilPanel();
}

void OilUI::DrillDeeper() {
    Show(OilFieldHitOptionsUI, false);
    // Unlike the build buttons, drilling on closes the small panel too, so there is nothing left
    // to refresh.
    Show(OilPanelUI, false);
    if (OilManager::Instance) OilManager::Instance->DrillDeeper();
}

void OilUI::CapWell() {
    Show(OilFieldHitOptionsUI, false);
    if (OilManager::Instance) OilManager::Instance->CapWell();
    Show(OilPanelUI, false);
}

void OilUI::BuildWaterWellPumpJack() {
    Show(WaterFieldHitOptionsUI, false);
    if (WaterManager::Instance) WaterManager::Instance->BuildWaterWellPumpJackAtRig();
    UpdateOilPanel();
}

void OilUI::DrillDeeperWater() {
    Show(WaterFieldHitOptionsUI, false);
    Show(OilPanelUI, false);
    if (WaterManager::Instance) WaterManager::Instance->DrillDeeperWater();
}

void OilUI::CapWaterWell() {
    Show(WaterFieldHitOptionsUI, false);
    // A water find is capped through the same OilManager call as an oil one. The panels close even
    // when there is no manager.
    if (OilManager::Instance) OilManager::Instance->CapWell();
    Show(OilPanelUI, false);
}

Routine OilUI::UpdateUITimer() {
    for (;;) {
        // The wait comes first, so a newly opened screen gets its figures one second after the
        // click.
        co_await Wait(1.f);
        // A screen left open after he walked off finds an empty slot or another kind of facility:
        // it then keeps what it showed.
        const OilInfrastructure* link = ActiveLink();
        if (!link) continue;
        // The visible screen is tested first, then the facility must have the matching component.
        // Both are needed, since the active facility can change under an open screen. The common
        // screen has no branch and is not rewritten here.
        if (Shown(WellJackPumpUI)) {
            if (const OilWell* well = link->GetComponent<OilWell>()) UpdatePumpJackScreen(*well);
        } else if (Shown(DrillingRigUI)) {
            if (const OilDrillingRig* rig = link->GetComponent<OilDrillingRig>()) UpdateRigScreen(*rig);
        }
    }
}

void OilUI::UpdateRigScreen(const OilDrillingRig& rig) {
    Write(RigTypeName, rig.ProductionDrillRig ? "Production Drill Rig" : "Exploration Drill Rig");
    Write(Depth, Rounded(rig.Depth));
    if (const char* rock = RockName(rig.RockType)) Write(RockType, rock);
    // Power is read from the link on the rig's own object, so it belongs to the same rig as the
    // other lines.
    if (const OilInfrastructure* link = rig.GetComponent<OilInfrastructure>()) Write(Power, Rounded(link->Power));
}

void OilUI::UpdatePumpJackScreen(const OilWell& well) {
    // This is the output of one 10 s production step, not a rate per second; the line after it is
    // the running sum.
    Write(Production, Rounded(well.Production));
    Write(ProductionTotal, Rounded(well.ProductionLifetime));
    const OilField* field = well.RefOilField.Get();
    // Without a field only the two output figures are rewritten, and the reserves, depth and
    // pressure keep their last text.
    if (!field) return;
    Write(EstReserves, Rounded(field->Oil));
    Write(DepthOfOilField, Rounded(field->Depth));
    Write(WellPressure, Rounded(field->Pressure));
}

void OilUI::Describe(TypeInfo<OilUI>& t) {
    using U = OilUI;
    t.Field("OilPanelUI", &U::OilPanelUI).Field("OilInfrastructureNameDisplay", &U::OilInfrastructureNameDisplay)
        .Field("ConnectedTextDisplay", &U::ConnectedTextDisplay).Field("UnconnectedTextDisplay", &U::UnconnectedTextDisplay)
        .Field("InfrastructureCommonUI", &U::InfrastructureCommonUI).Field("DrillingRigUI", &U::DrillingRigUI)
        .Field("WellJackPumpUI", &U::WellJackPumpUI).Field("ActiveUI", &U::ActiveUI)
        .Field("RigTypeName", &U::RigTypeName).Field("Depth", &U::Depth).Field("RockType", &U::RockType)
        .Field("Power", &U::Power).Field("Production", &U::Production).Field("ProductionTotal", &U::ProductionTotal)
        .Field("EstReserves", &U::EstReserves).Field("DepthOfOilField", &U::DepthOfOilField)
        .Field("WellPressure", &U::WellPressure).Field("OilFieldHitOptionsUI", &U::OilFieldHitOptionsUI)
        .Field("WaterFieldHitOptionsUI", &U::WaterFieldHitOptionsUI).Field("SizeEst", &U::SizeEst)
        .Field("FieldDepth", &U::FieldDepth).Field("Pressure", &U::Pressure).Field("SizeEstWater", &U::SizeEstWater)
        .Field("FieldDepthWater", &U::FieldDepthWater).Field("PressureWater", &U::PressureWater);
    t.Method("UpdateOilPanel", &U::UpdateOilPanel).Method("OilPanelButtonClick", &U::OilPanelButtonClick)
        .Method("CloseButtonClick", &U::CloseButtonClick).Method("OilRigOperate", &U::OilRigOperate)
        .Method("BuildWellPumpJack", &U::BuildWellPumpJack).Method("DrillDeeper", &U::DrillDeeper)
        .Method("CapWell", &U::CapWell).Method("BuildWaterWellPumpJack", &U::BuildWaterWellPumpJack)
        .Method("DrillDeeperWater", &U::DrillDeeperWater).Method("CapWaterWell", &U::CapWaterWell);
    // RestartRoutine and StopRoutine find the refresh by this string, so it must match theirs.
    t.Routine("UpdateUITimer", &U::UpdateUITimer);
}

REGISTER_COMPONENT(OilUI);
