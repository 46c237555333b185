/*
 * Moves the aircraft icon from a timed routine and hands the map's other requests on. MapOn starts
 * the routine and MapOff stops it; in between, each round copies the player's position and the
 * aircraft's heading to the icon.
 */
#include "frame/MapLegendUI.h"

#include "air/AirplaneManager.h"
#include "air/AirplaneMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"

MapLegendUI* MapLegendUI::Instance = nullptr;

namespace {
constexpr float IconPeriod = 0.2f;             // seconds
// Fixed, so the player's altitude never moves the icon up or down.
constexpr float IconHeight = 2.f;
} // namespace

void MapLegendUI::OnCreate() { Instance = this; }

void MapLegendUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MapLegendUI::MapOn() {
    StartRoutine("PlayerAircraftIconTimer");
    Show(PlayerAircraftIcon, true);
}

void MapLegendUI::MapOff() {
    StopRoutine("PlayerAircraftIconTimer");
    Show(PlayerAircraftIcon, false);
}

void MapLegendUI::TargetCrosshairRedUpdate(Vector3 targetpos) {
    if (TargetCrosshairRed) TargetCrosshairRed->GetTransform().SetPosition(targetpos);
}

void MapLegendUI::SoldierCommand() {
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersMoveToMapTarget();
}

// Without an aircraft of his the icon stays where it was.
void MapLegendUI::PlayerAircraftIconUpdate() {
    const AirplaneManager* air = AirplaneManager::Instance;
    const AirplaneMotor* plane = air ? air->ActiveAirplaneMotor.Get() : nullptr;
    if (!plane || !PlayerAircraftIcon) return;
    Transform& icon = PlayerAircraftIcon->GetTransform();
    const Vector3 at = PlayerMotor::PlayerPos;
    icon.SetPosition({at.x, IconHeight, at.z});
    // Only the heading is taken from the aircraft: at heading 45 the icon gets (90, 45, 0),
    // whatever the bank or pitch.
    icon.SetEulerAngles({90.f, plane->GetTransform().EulerAngles().y, 0.f});
}

Routine MapLegendUI::PlayerAircraftIconTimer() {
    // The first update comes 0.2 s after the start; until then the icon shows its last place.
    co_await Wait(IconPeriod);
    for (;;) {
        PlayerAircraftIconUpdate();
        co_await Wait(IconPeriod);
    }
}

void MapLegendUI::Describe(TypeInfo<MapLegendUI>& t) {
    t.Field("PlayerAircraftIcon", &MapLegendUI::PlayerAircraftIcon)
        .Field("TargetCrosshairRed", &MapLegendUI::TargetCrosshairRed);
    t.Method("MapOn", &MapLegendUI::MapOn)
        .Method("MapOff", &MapLegendUI::MapOff)
        .Method("SoldierCommand", &MapLegendUI::SoldierCommand)
        .Method("PlayerAircraftIconUpdate", &MapLegendUI::PlayerAircraftIconUpdate);
    // MapOn and MapOff use this name, so the strings must agree.
    t.Routine("PlayerAircraftIconTimer", &MapLegendUI::PlayerAircraftIconTimer);
}

REGISTER_COMPONENT(MapLegendUI);
