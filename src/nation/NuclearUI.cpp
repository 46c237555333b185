/*
 * Shows the control room's figures and passes the player's rod changes back to it. The control
 * room calls Open and Close as the player comes and goes; while the panel is shown, MainTimer
 * rewrites the figures every 2 s. The rod buttons reach the room through NuclearManager, and
 * without a manager or a room they do nothing.
 */
#include "nation/NuclearUI.h"

#include <string>

#include "nation/NuclearManager.h"
#include "nation/NuclearReactorControlRoom.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Show.h"
#include "platform/Text.h"

NuclearUI* NuclearUI::Instance = nullptr;

namespace {

// Looked up on each use, so no pointer to a room is kept between calls.
NuclearReactorControlRoom* ControlRoom() {
    return NuclearManager::Instance ? NuclearManager::Instance->RefReactorControlRoom.Get() : nullptr;
}

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Whole numbers round a half to the even neighbour.
std::string Whole(float value) { return NumberFormat::FormatRoundToEven(value, "0"); }

} // namespace

void NuclearUI::OnCreate() { Instance = this; }

void NuclearUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NuclearUI::Open() {
    RestartRoutine("MainTimer");
    Show(NuclearReactorControlRoomMainUI, true);
    // Filled at once, as the loop's first refresh is 2 s away.
    UpdateNuclearUI();
}

void NuclearUI::Close() {
    StopRoutine("MainTimer");
    Show(NuclearReactorControlRoomMainUI, false);
}

Routine NuclearUI::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        // BackButton hides the panel but leaves the loop running, so hidden cycles are skipped
        // here.
        if (Shown(NuclearReactorControlRoomMainUI)) UpdateNuclearUI();
    }
}

void NuclearUI::ControlRoadsIncrease() {
    NuclearReactorControlRoom* room = ControlRoom();
    if (!room) return;
    room->ControlRodIncrease();
    // The new rod setting shows at once, while power and temperature follow at the core's next
    // cycle.
    UpdateNuclearUI();
}

void NuclearUI::ControlRoadsDecrease() {
    NuclearReactorControlRoom* room = ControlRoom();
    if (!room) return;
    room->ControlRodDecrease();
    UpdateNuclearUI();
}

void NuclearUI::BackButton() { Show(NuclearReactorControlRoomMainUI, false); }

void NuclearUI::UpdateNuclearUI() {
    const NuclearReactorControlRoom* room = ControlRoom();
    if (!room) return;
    Write(PowerOutputDisplay, Whole(room->PowerOutput));
    Write(PU239Display, NumberFormat::Format(room->PlutoniumProduction, "0.00"));
    Write(DU238Display, NumberFormat::Format(room->DepletedUraniumProduction, "0.00"));
    // The rods are held as a fraction, so 0.5 is shown as 50.00%.
    Write(ControlRodsDisplay, NumberFormat::Format(room->ControlRods * 100.f, "0.00") + "%");
    Write(CoreTemperatureDisplay, Whole(room->CoreTemperature));
}

void NuclearUI::Describe(TypeInfo<NuclearUI>& t) {
    using U = NuclearUI;
    t.Field("NuclearReactorControlRoomMainUI", &U::NuclearReactorControlRoomMainUI).Required()
        .Field("PowerOutputDisplay", &U::PowerOutputDisplay)
        .Field("PU239Display", &U::PU239Display)
        .Field("DU238Display", &U::DU238Display)
        .Field("ControlRodsDisplay", &U::ControlRodsDisplay)
        .Field("CoreTemperatureDisplay", &U::CoreTemperatureDisplay);
    t.Method("Open", &U::Open)
        .Method("Close", &U::Close)
        .Method("ControlRoadsIncrease", &U::ControlRoadsIncrease)
        .Method("ControlRoadsDecrease", &U::ControlRoadsDecrease)
        .Method("BackButton", &U::BackButton)
        .Method("UpdateNuclearUI", &U::UpdateNuclearUI);
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(NuclearUI);
