// The ship at a dock: a wreck towed in is salvaged for iron, and the dock panel opens and shuts for
// the ship the player sails.
#include <algorithm>
#include <string>

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "naval/ConfederacyNavyManager.h"
#include "naval/DockUI.h"
#include "naval/IroncladControl.h"
#include "naval/ShipUI.h"
#include "naval/UnionNavyManager.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {

// The salvage yield of a wreck and the list of the player's side navy it leaves.
struct Yield {
    int Iron = 0;
    std::vector<ObjectRef>* List = nullptr;
};

template <typename Navy> Yield YieldFrom(Navy* navy, int shipType) {
    auto list = [&](std::vector<ObjectRef> Navy::*l) { return navy ? &(navy->*l) : nullptr; };
    switch (shipType) {
    case 1: return {100, list(&Navy::Ironclads)};
    case 2: return {40, list(&Navy::SteamerGunboats)};
    case 3: return {80, list(&Navy::Ironclads)};
    case 4: return {50, list(&Navy::MortarBarges)};
    default: return {};
    }
}

} // namespace

void IroncladControl::NearDockTrue() {
    if (!PlayerSailing) return;
    if (const IroncladControl* wreck = BargeTowed ? BargeTowed->GetComponent<IroncladControl>() : nullptr; wreck && wreck->Destroyed)
        SalvageComplete();
    if (DockUI* dock = DockUI::Instance) {
        Show(dock->DockMainUI, true);
        Show(dock->DockMainMenuUI, true);
    }
}

void IroncladControl::NearDockFalse() {
    if (!PlayerSailing || !DockUI::Instance) return;
    Show(DockUI::Instance->DockMainUI, false);
    Show(DockUI::Instance->DockMainMenuUI, false);
}

void IroncladControl::SalvageComplete() {
    if (!BargeTowed) return;
    Object& wreckObject = *BargeTowed;
    if (const IroncladControl* wreck = wreckObject.GetComponent<IroncladControl>()) {
        const bool union_ = !GameManager::Instance || GameManager::Instance->UnionFaction;
        const Yield yield = union_ ? YieldFrom(UnionNavyManager::Instance, wreck->ShipType)
                                   : YieldFrom(ConfederacyNavyManager::Instance, wreck->ShipType);
        if (yield.Iron > 0) {
            if (yield.List)
                yield.List->erase(std::remove_if(yield.List->begin(), yield.List->end(),
                                                 [&](const ObjectRef& r) { return r.Get() == &wreckObject; }),
                                  yield.List->end());
            if (ResManager::Instance) ResManager::Instance->Iron += static_cast<float>(yield.Iron);
            if (QuickTextUI::Instance)
                QuickTextUI::Instance->SetHeadlineText("Wreck salvaged! +" + std::to_string(yield.Iron) + " Iron");
        }
    }
    // Back to the untowed panels, so that the next barge touched is offered again.
    if (ShipUI* ui = ShipUI::Instance) {
        Show(ui->MortarBargeUI, false);
        Show(ui->MineButton, true);
    }
    wreckObject.GetWorld().Destroy(wreckObject);
    BargeTowed = {};
}
