/*
 * Gives the player timed hints. A routine started in OnStart runs HelpLogic after every wait, and
 * each pass checks elapsed time, then the treasury, then loyalty, sending what is due to the help
 * line. Counters remember what was given, and click counts raised outside this class silence the
 * two early tips.
 */
#include "frame/HelpManager.h"

#include "frame/HelpUI.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "platform/Describe.h"
#include "platform/Time.h"

HelpManager* HelpManager::Instance = nullptr;

namespace {

// Several tips of one pass share the one help line: the last stays.
void Tip(const char* text) {
    // Without a HelpUI the text is dropped, yet the callers still raise their counters.
    if (HelpUI::Instance) HelpUI::Instance->SetText(text);
}

} // namespace

void HelpManager::OnCreate() { Instance = this; }

// The routine is started by its text name, which must match the one given in Describe.
void HelpManager::OnStart() { StartRoutine("MainTimer"); }

Routine HelpManager::MainTimer() {
    for (;;) {
        // Waiting first puts the opening pass one full wait after the start. This is also the
        // loop's only pause; without it the loop would never hand back control.
        co_await Wait(8.f);
        HelpLogic();
    }
}

void HelpManager::HelpLogic() {
    const double t = Time::Now();
    if (t > 150 && TopLeftIconsClicked < 1 && TopLeftButtonsTip < 1) {
        Tip("Tab Ðinars, Population or Soldier icon in Top-Left screen for details.");
        ++TopLeftButtonsTip;
    }
    if (t > 180 && CiviliansClicked < 1 && TabCiviliansTip < 1) {
        Tip("Civilians and soldiers nearby can be tabbed.");
        ++TabCiviliansTip;
    }

    // Money: the lowest band the treasury is in.
    if (const NationalBankManager* bank = NationalBankManager::Instance) {
        const float d = bank->Dinars;
        // The band is chosen first and its counter tested inside. At -20 with the print tip
        // already given, nothing is shown, instead of falling through to the tax tip.
        if (d <= 0.f) {
            if (PrintMoneyTip < 1) {
                Tip("Print more money in the National Bank!");
                ++PrintMoneyTip;
            }
        } else if (d <= 500.f) {
            if (IncreaseTaxesTip < 1) {
                Tip("Taxes can be increased at the National Bank.");
                ++IncreaseTaxesTip;
            }
        } else if (d <= 1000.f) {
            if (FindNewOilfieldsTip < 1) {
                Tip("Find new Oilfields to gain Ðinars.");
                ++FindNewOilfieldsTip;
            }
        }
    }

    // Loyalty: each band's tip only at its step of the sequence, so a sudden fall skips them all.
    const NationManager* nation = NationManager::Instance;
    // Ends the pass for loyalty only; the time and money tips above have already been handled.
    if (!nation) return;
    const float l = nation->NationalRegimeLoyalty;
    const char* tip = nullptr;
    // A slow fall walks the counter: 0.58 at 0, 0.48 at 1, 0.4 at 2 and 0.25 at 3 each show their
    // tip. A drop from 0.7 straight to 0.4 finds the counter at 0 and shows nothing.
    if (l <= 0.3f) {
        if (LoyaltyGainTip == 3) tip = "Protect civilians to keep them loyal.";
    } else if (l <= 0.45f) {
        if (LoyaltyGainTip == 2) tip = "Subsidies increases loyalty.";
    } else if (l <= 0.5f) {
        if (LoyaltyGainTip <= 1) tip = "Loyalty is dropping.";
    } else if (l <= 0.6f) {
        if (LoyaltyGainTip <= 0) tip = "Being near civilians increases loyalty";
    }
    if (!tip) return;
    Tip(tip);
    // Raised only when a tip was found, so a pass without one leaves the sequence at its step.
    ++LoyaltyGainTip;
}

void HelpManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HelpManager::Describe(TypeInfo<HelpManager>& t) {
    using H = HelpManager;
    t.Field("TopLeftButtonsTip", &H::TopLeftButtonsTip)
        .Field("TabCiviliansTip", &H::TabCiviliansTip)
        .Field("FindNewOilfieldsTip", &H::FindNewOilfieldsTip)
        .Field("IncreaseTaxesTip", &H::IncreaseTaxesTip)
        .Field("LoyaltyGainTip", &H::LoyaltyGainTip)
        .Field("OilRigExplorationTip", &H::OilRigExplorationTip)
        .Field("OilRigProductionTip", &H::OilRigProductionTip)
        .Field("OilManifoldTip", &H::OilManifoldTip)
        .Field("OIlPumpingStationTip", &H::OIlPumpingStationTip)
        .Field("OilTruckTerminalTip", &H::OilTruckTerminalTip)
        .Field("IrrigationTip", &H::IrrigationTip)
        .Field("WaterManifoldTip", &H::WaterManifoldTip)
        .Field("WaterPumpingStationTip", &H::WaterPumpingStationTip)
        .Field("PeopleStarvingTip", &H::PeopleStarvingTip)
        .Field("PrintMoneyTip", &H::PrintMoneyTip)
        .Field("MinistryButtonsClicked", &H::MinistryButtonsClicked)
        .Field("TopLeftIconsClicked", &H::TopLeftIconsClicked)
        .Field("CiviliansClicked", &H::CiviliansClicked);
    t.Method("HelpLogic", &H::HelpLogic);
    t.Routine("MainTimer", &H::MainTimer);
}

REGISTER_COMPONENT(HelpManager);
