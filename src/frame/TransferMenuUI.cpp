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
constexpr int LastMenuSector = 8;              // the last the main menu sends him to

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

// His side's start place of the sector; the lists go by sector number. A scene with no start places
// at all (the nation layer) has none to give and says nothing.
bool MovePlayerTo(int sector, bool quietWithoutPlaces = false) {
    const StartManager* start = StartManager::Instance;
    PlayerMotor* player = PlayerMotor::Instance;
    if (!start || !player || !player->PlayerRigidbody) return false;
    const std::vector<ObjectRef>& places = SovietSide() ? start->RussianSectorStartLocations : start->FinlandSectorStartLocations;
    if (places.empty() && quietWithoutPlaces) return false;
    const Object* place = sector >= 0 && sector < static_cast<int>(places.size()) ? places[static_cast<std::size_t>(sector)].Get() : nullptr;
    if (!place) {
        Log::ProgrammingError("TransferMenuUI: no start location for sector ", sector);
        return false;
    }
    const Transform& at = place->GetTransform();
    player->PlayerRigidbody->Teleport(at.Position(), at.Rotation());
    return true;
}

// A transfer that leaves the scene: the flag opens the menu on the sector menu, lets the stocks
// restore the side's campaign in the next scene and stands him there at the sector's start place.
void LeaveBy(World& world, const char* scene) {
    if (GameManager* gm = Game()) gm->TransferMenuActivate = true;
    world.LoadSceneAsync(scene);
}

} // namespace

// The flag is still up at creation: the stocks take it down when the scene starts.
void TransferMenuUI::OnCreate() {
    Instance = this;
    arrivedByTransfer = Game() && Game()->TransferMenuActivate;
}

void TransferMenuUI::OnStart() {
    UpdateStartSectorDisplay();
    // The start-up put him where a new game starts; one sent here stands at his side's start place
    // of the sector he chose.
    if (arrivedByTransfer) MovePlayerTo(Chosen(), true);
}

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
    const int active = WarManager::Instance ? WarManager::Instance->ActiveSector : 0;
    // Away from the front (the nation layer) the road goes through the main menu's sector menu,
    // which sends him on to the sector's scene.
    if (active < FirstSector || active > LastMenuSector) {
        LeaveBy(world, "StartMenu");
        return;
    }
    if (const char* scene = SectorScene(k)) {
        LeaveBy(world, scene);
        return;
    }
    if (active > SharedSectors) {
        if (k >= FirstSector && k <= SharedSectors) LeaveBy(world, "GameMain");
        else MovePlayerTo(k);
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
