#include "frame/TransferMenuUI.h"

#include <cstddef>
#include <string>

#include "camp/OfficersQuarterUI.h"
#include "frame/GameManager.h"
#include "frame/StartManager.h"
#include "front/WarManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

TransferMenuUI* TransferMenuUI::Instance = nullptr;

namespace {

constexpr int FirstSector = 1, LastSector = 7;
constexpr int SharedSectors = 4;               // the sectors of the main battle scene

constexpr const char* SectorNames[LastSector] = {"Summa",      "Galitsina",  "Muolajarvi", "Perkjarvi",
                                                 "Raate Road", "Tolvajarvi", "Air War"};

// The scenes of the sectors that have one of their own.
const char* SectorScene(int sector) {
    switch (sector) {
    case 5: return "Suomussalmi";
    case 6: return "Tolvajarvi";
    case 7: return "TolvajarviAir";
    default: return nullptr;
    }
}

GameManager* Game() { return GameManager::Instance; }
bool SovietSide() { return Game() && Game()->UnionFaction; }
int Chosen() { return Game() ? Game()->StartSector : FirstSector; }

void SetText(const Ref<Text>& text, const char* value) {
    if (Text* t = text.Get()) t->Value = value;
}

void ShowOnly(const std::vector<ObjectRef>& pictures, int sector) {
    for (const ObjectRef& p : pictures) Show(p, false);
    if (sector >= 1 && sector <= static_cast<int>(pictures.size())) Show(pictures[static_cast<std::size_t>(sector - 1)], true);
}

// His side's start place of the sector in the main battle scene; the lists go by sector number.
bool MovePlayerTo(int sector) {
    const StartManager* start = StartManager::Instance;
    PlayerMotor* player = PlayerMotor::Instance;
    if (!start || !player || !player->PlayerRigidbody) return false;
    const std::vector<ObjectRef>& places = SovietSide() ? start->RussianSectorStartLocations : start->FinlandSectorStartLocations;
    const Object* place = sector >= 0 && sector < static_cast<int>(places.size()) ? places[static_cast<std::size_t>(sector)].Get() : nullptr;
    if (!place) {
        Log::ProgrammingError("TransferMenuUI: no start location for sector ", sector);
        return false;
    }
    const Transform& at = place->GetTransform();
    player->PlayerRigidbody->Teleport(at.Position(), at.Rotation());
    return true;
}

} // namespace

void TransferMenuUI::OnCreate() { Instance = this; }

void TransferMenuUI::OnStart() { UpdateStartSectorDisplay(); }

void TransferMenuUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TransferMenuUI::UpdateStartSectorDisplay() {
    const int k = Chosen();
    if (k >= FirstSector && k <= LastSector) {
        const char* name = SectorNames[k - 1];
        SetText(StartSectorCSADisplay, name);
        SetText(StartSectorUSADisplay, name);
        if (k == FirstSector) {
            Show(StartSectorDownButton, false);
            Show(StartSectorDownUSAButton, false);
        }
        Show(LockedIconCSA, false);
        Show(LockedIconUSA, false);
        Show(GoToFrontCSAButton, true);
        Show(GoToFrontUnionButton, true);
    }
    if (SovietSide()) UpdateSectorTexUSA(k);
    else UpdateSectorTexCSA(k);
    if (k >= LastSector) {
        Show(StartSectorUpButton, false);
        Show(StartSectorUpUSAButton, false);
    }
}

void TransferMenuUI::UpdateSectorTexCSA(int sector) { ShowOnly(SectorSelectTexCSA, sector); }

void TransferMenuUI::UpdateSectorTexUSA(int sector) { ShowOnly(SectorSelectTexUSA, sector); }

void TransferMenuUI::StartSectorUpClick() {
    GameManager* gm = Game();
    if (!gm) return;
    ++gm->StartSector;
    UpdateStartSectorDisplay();
    if (!Shown(StartSectorDownButton)) {
        Show(StartSectorDownButton, true);
        Show(StartSectorDownUSAButton, true);
    }
}

void TransferMenuUI::StartSectorDownClick() {
    GameManager* gm = Game();
    if (!gm) return;
    --gm->StartSector;
    UpdateStartSectorDisplay();
    if (gm->StartSector <= FirstSector) {
        Show(StartSectorDownButton, false);
        Show(StartSectorDownUSAButton, false);
    }
    if (!Shown(StartSectorUpButton)) {
        Show(StartSectorUpButton, true);
        Show(StartSectorUpUSAButton, true);
    }
}

void TransferMenuUI::PlayButtonClick() {
    const int k = Chosen();
    Prefs::SetInt(SovietSide() ? "UStartSector" : "CStartSector", k);
    Prefs::Save();
    World& world = GetObject().GetWorld();
    if (const char* scene = SectorScene(k)) {
        world.LoadSceneAsync(scene);
        return;
    }
    const int active = WarManager::Instance ? WarManager::Instance->ActiveSector : 0;
    if (active > SharedSectors) {
        if (k >= FirstSector && k <= SharedSectors) world.LoadSceneAsync("GameMain");
        MovePlayerTo(k);
        return;
    }
    // The new sector becomes the active one as he walks into its zone.
    if (!MovePlayerTo(k)) return;
    Show(SovietSide() ? TransferMenuSovietMainUI : TransferMenuFinnishMainUI, false);
    if (OfficersQuarterUI::Instance) Show(OfficersQuarterUI::Instance->OfficersQuarterMainUI, false);
}

void TransferMenuUI::Describe(TypeInfo<TransferMenuUI>& t) {
    using T = TransferMenuUI;
    t.Field("TransferMenuFinnishMainUI", &T::TransferMenuFinnishMainUI)
        .Field("TransferMenuSovietMainUI", &T::TransferMenuSovietMainUI)
        .Field("StartSectorCSADisplay", &T::StartSectorCSADisplay)
        .Field("StartSectorUSADisplay", &T::StartSectorUSADisplay)
        .Field("StartRegionNameCSADisplay", &T::StartRegionNameCSADisplay)
        .Field("StartRegionNameUSADisplay", &T::StartRegionNameUSADisplay)
        .Field("SectorSelectTexCSA", &T::SectorSelectTexCSA)
        .Field("SectorSelectTexUSA", &T::SectorSelectTexUSA)
        .Field("StartSectorUpButton", &T::StartSectorUpButton)
        .Field("StartSectorDownButton", &T::StartSectorDownButton)
        .Field("StartSectorUpUSAButton", &T::StartSectorUpUSAButton)
        .Field("StartSectorDownUSAButton", &T::StartSectorDownUSAButton)
        .Field("LockedIconCSA", &T::LockedIconCSA)
        .Field("LockedIconUSA", &T::LockedIconUSA)
        .Field("GoToFrontCSAButton", &T::GoToFrontCSAButton)
        .Field("GoToFrontUnionButton", &T::GoToFrontUnionButton);
    t.Method("UpdateStartSectorDisplay", &T::UpdateStartSectorDisplay)
        .Method("StartSectorUpClick", &T::StartSectorUpClick)
        .Method("StartSectorDownClick", &T::StartSectorDownClick)
        .Method("PlayButtonClick", &T::PlayButtonClick);
}

REGISTER_COMPONENT(TransferMenuUI);
