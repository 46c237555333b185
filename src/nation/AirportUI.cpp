/*
 * Runs the flights panel: it fills in the availability texts, switches the pages and carries out a
 * flight. OpenAt refreshes the texts and resets the pages; a parameterless button handler then
 * hands its destination number to Fly, which lets FlyToDestination move the player, announce the
 * arrival, charge the bank and hide the panel, and afterwards turns gravity off for 2 s. The
 * destination number ties the steps together, as it picks the arrival airport, the headline and
 * the base fare. The managers are reached through Instance pointers that are tested for null
 * before use.
 */
#include "nation/AirportUI.h"

#include <cmath>
#include <string>

#include "frame/QuickTextUI.h"
#include "government/NationalBankManager.h"
#include "nation/AirportControl.h"
#include "nation/AirportManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"

AirportUI* AirportUI::Instance = nullptr;

namespace {

// The long hauls cost 25, the rest 15: to the capital from region 1, to Garamantes from region 0,
// to the port and abroad from anywhere but region 0.
float BaseFare(int destination, int origin) {
    // Destinations 0 and 1 return early, so the last line serves 2 to 8: a flight to 4 costs 15
    // from region 0 and 25 from region 1 or 2.
    if (destination == 0) return origin == 1 ? 25.f : 15.f;
    if (destination == 1) return origin == 0 ? 25.f : 15.f;
    return origin != 0 ? 25.f : 15.f;
}

// Indexed by destination number, so the order must match the numbers the button handlers pass: 4
// gives Tarmanrasa.
constexpr const char* Headlines[] = {"Quelmira City", "Garamantes", "Port Azurri", "Cartanis", "Tarmanrasa",
                                     "Agadiz", "N'Djama", "Khartuumi", "Kairu"};
// Must equal the number of headlines, since FlyToDestination checks its index against this before
// reading the table.
constexpr int Destinations = 9;

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// The base fare in the national currency, halves to the even neighbour.
int FareAt(float base, const NationalBankManager* bank) {
    const float rate = bank ? bank->CurrencyRate : 1.f;
    // Written as a negation so that a NaN rate is caught along with zero and negative ones; they
    // leave the base fare unconverted.
    if (!(rate > 0.f)) return static_cast<int>(std::nearbyint(base));
    // At a rate of 2 a base of 25 gives 12.5 and so 12, while 15 gives 7.5 and so 8.
    return static_cast<int>(std::nearbyint((1.f / rate) * base));
}

} // namespace

void AirportUI::OnCreate() { Instance = this; }

void AirportUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A panel left on its international page opens on the national one again, or the home flights
// could never be reached after the first look abroad.
void AirportUI::OpenAt() {
    UpdateUI();
    Show(NationalFlightsUI, true);
    Show(InternationalFlightsUI, false);
    Show(AirportMainUI, true);
}

void AirportUI::UpdateUI() {
    const AirportManager* airports = AirportManager::Instance;
    const AirportControl* active = airports ? airports->ActiveAirport.Get() : nullptr;
    // Without an active airport the texts keep what they last showed.
    if (!active) return;
    Write(AirportName, active->AirportName);
    const int offered[] = {airports->DestinationStatusReg0, airports->DestinationStatusReg1, airports->DestinationStatusReg2};
    const Ref<Text>* texts[] = {&DestinationStatusReg0, &DestinationStatusReg1, &DestinationStatusReg2};
    // The offer is tested first: the active airport's own region reads n/a only if its status is
    // 1, otherwise Unavailable like the rest.
    for (int k = 0; k < 3; ++k)
        Write(*texts[k], offered[k] != 1 ? "Unavailable" : active->Region == k ? "n/a" : "Available");
}

void AirportUI::UpdateInternationalFlightsUI() { UpdateUI(); }

// Neither the availability, the treasury nor where he stands is asked: any button shown flies.
void AirportUI::FlyToDestination(int destinationregion) {
    const AirportManager* airports = AirportManager::Instance;
    const AirportControl* arrival = airports ? airports->Destination(destinationregion) : nullptr;
    PlayerMotor* player = PlayerMotor::Instance;
    // Tested before anything changes, so a bad number moves nobody and charges nothing; the range
    // part also guards the headline index below.
    if (!arrival || !arrival->EntryPos || destinationregion < 0 || destinationregion >= Destinations) {
        Log::ProgrammingError("AirportUI: no airport for destination ", destinationregion);
        return;
    }
    if (player && player->PlayerRigidbody)
        player->PlayerRigidbody->Teleport(arrival->EntryPos->GetTransform().Position(), player->GetTransform().Rotation());
    QuickTextUI* messages = QuickTextUI::Instance;
    if (messages) messages->SetHeadlineText(Headlines[destinationregion]);
    NationalBankManager* bank = NationalBankManager::Instance;
    // Rounded once and stored, so the message and the treasury use the same whole amount.
    price = FareAt(BaseFare(destinationregion, LastFlightOriginRegion), bank);
    if (messages) messages->SetText("Ð -" + std::to_string(price) + "M");
    if (bank) bank->Dinars -= static_cast<float>(price);
    Show(AirportMainUI, false);
}

void AirportUI::Fly(int destinationregion) {
    FlyToDestination(destinationregion);
    Physics::SetGravity(Vector3(0.f));
    // The method is named by string, so the text here and in Describe must follow a rename of
    // GravityNormal.
    Invoke("GravityNormal", 2.f);
}

void AirportUI::DestinationQuelmiraCity() { Fly(0); }
void AirportUI::DestinationGaramantes() { Fly(1); }
void AirportUI::DestinationPortoAzurri() { Fly(2); }
void AirportUI::DestinationCartanis() { Fly(3); }
void AirportUI::DestinationTarmanrasa() { Fly(4); }
void AirportUI::DestinationAgadiz() { Fly(5); }
void AirportUI::DestinationNdjama() { Fly(6); }
void AirportUI::DestinationKhartuumi() { Fly(7); }
void AirportUI::DestinationKairu() { Fly(8); }

void AirportUI::InternationalFlights() {
    Show(NationalFlightsUI, false);
    Show(InternationalFlightsUI, true);
}

// Closes the whole panel, even from the international page; OpenAt restores the national page next
// time.
void AirportUI::BackButton() { Show(AirportMainUI, false); }

void AirportUI::GravityNormal() { Physics::SetGravity(Vector3(0.f, -9.81f, 0.f)); }

void AirportUI::Describe(TypeInfo<AirportUI>& t) {
    using U = AirportUI;
    t.Field("AirportMainUI", &U::AirportMainUI).Required()
        .Field("NationalFlightsUI", &U::NationalFlightsUI)
        .Field("InternationalFlightsUI", &U::InternationalFlightsUI)
        .Field("AirportName", &U::AirportName)
        .Field("DestinationStatusReg0", &U::DestinationStatusReg0)
        .Field("DestinationStatusReg1", &U::DestinationStatusReg1)
        .Field("DestinationStatusReg2", &U::DestinationStatusReg2)
        .Field("LastFlightOriginRegion", &U::LastFlightOriginRegion)
        .Field("price", &U::price);
    t.Method("UpdateUI", &U::UpdateUI)
        .Method("UpdateInternationalFlightsUI", &U::UpdateInternationalFlightsUI)
        .Method("DestinationQuelmiraCity", &U::DestinationQuelmiraCity)
        .Method("DestinationGaramantes", &U::DestinationGaramantes)
        .Method("DestinationPortoAzurri", &U::DestinationPortoAzurri)
        .Method("DestinationCartanis", &U::DestinationCartanis)
        .Method("DestinationTarmanrasa", &U::DestinationTarmanrasa)
        .Method("DestinationAgadiz", &U::DestinationAgadiz)
        .Method("DestinationNdjama", &U::DestinationNdjama)
        .Method("DestinationKhartuumi", &U::DestinationKhartuumi)
        .Method("DestinationKairu", &U::DestinationKairu)
        .Method("InternationalFlights", &U::InternationalFlights)
        .Method("BackButton", &U::BackButton)
        .Method("GravityNormal", &U::GravityNormal);
}

REGISTER_COMPONENT(AirportUI);
