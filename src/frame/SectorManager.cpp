#include "frame/SectorManager.h"

#include <cstddef>
#include <string>

#include "air/AirplaneManager.h"
#include "frame/QuickTextUI.h"
#include "front/WarManager.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

SectorManager* SectorManager::Instance = nullptr;

namespace {

constexpr int SharedSectors = 4;

struct Sector {
    const char* Name;
    std::size_t AirFIN[2];                     // aircraft group entries to show; SIZE_MAX for none
    std::size_t AirRUS;
};

constexpr std::size_t None = static_cast<std::size_t>(-1);

constexpr Sector Shared[SharedSectors] = {{"Summa", {1, 2}, 1},
                                          {"Galitsina", {1, 2}, 1},
                                          {"Muolajarvi", {3, None}, 4},
                                          {"Perkjarvi", {3, None}, 4}};

bool Flying() { return PlayerMotor::Instance && PlayerMotor::Instance->Flying; }

// In the air the name goes on the coloured line, on the ground in the headline.
void Announce(const std::string& flying, const std::string& walking) {
    QuickTextUI* text = QuickTextUI::Instance;
    if (!text) return;
    if (Flying()) text->SetColorText(flying);
    else text->SetHeadlineText(walking);
}

// Only the active sector's group stands; a list shorter than the four sectors shows what it has.
void ShowOnly(const std::vector<ObjectRef>& groups, std::size_t active) {
    for (std::size_t i = 0; i < groups.size() && i < SharedSectors; ++i) Show(groups[i], i == active);
}

void ShowGroup(const std::vector<ObjectRef>& groups, std::size_t entry) {
    if (entry < groups.size()) Show(groups[entry], true);
}

} // namespace

void SectorManager::OnCreate() { Instance = this; }

void SectorManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SectorManager::NewSector() {
    const int s = WarManager::Instance ? WarManager::Instance->ActiveSector : 0;
    if (s == 8) {
        Announce("Suomussalmi", "Suomussalmi \n Raate Road");
        return;
    }
    // The front's sectors run far past the four shared ones: the others have no groups here.
    if (s < 1 || s > SharedSectors) return;
    const std::size_t k = static_cast<std::size_t>(s - 1);
    const Sector& sector = Shared[k];
    Announce(sector.Name, sector.Name);
    ShowOnly(SectorSoldiersFIN, k);
    ShowOnly(SectorSoldiersRUS, k);
    if (const AirplaneManager* air = AirplaneManager::Instance) {
        for (const std::size_t entry : sector.AirFIN) ShowGroup(air->AirplaneSectorsFIN, entry);
        ShowGroup(air->AirplaneSectorsRUS, sector.AirRUS);
    }
}

void SectorManager::Describe(TypeInfo<SectorManager>& t) {
    t.Field("SectorSoldiersFIN", &SectorManager::SectorSoldiersFIN)
        .Field("SectorSoldiersRUS", &SectorManager::SectorSoldiersRUS)
        .Field("GenericTerrainFolder", &SectorManager::GenericTerrainFolder);
    t.Method("NewSector", &SectorManager::NewSector);
}

REGISTER_COMPONENT(SectorManager);
