#pragma once
#include "platform/Component.h"

class Text;

// The flights panel an airport's entrance opens: the home regions' availability on the national
// page, the foreign destinations on the international one. A destination button puts the player at
// that airport's entrance for a fare from the treasury, weightless for the first 2 s.
class AirportUI : public Component {
public:
    static AirportUI* Instance;

    ObjectRef AirportMainUI, NationalFlightsUI, InternationalFlightsUI;
    Ref<Text> AirportName;
    Ref<Text> DestinationStatusReg0, DestinationStatusReg1, DestinationStatusReg2;
    int LastFlightOriginRegion = 0;            // scene data; the fare reads it
    int price = 0;                             // the last flight's fare

    void OnCreate() override;
    void OnDestroy() override;

    // An entrance reached: refreshed, on its national page.
    void OpenAt();
    void UpdateUI();
    void UpdateInternationalFlightsUI();
    void FlyToDestination(int destinationregion);

    void DestinationQuelmiraCity();
    void DestinationGaramantes();
    void DestinationPortoAzurri();
    void DestinationCartanis();
    void DestinationTarmanrasa();
    void DestinationAgadiz();
    void DestinationNdjama();
    void DestinationKhartuumi();
    void DestinationKairu();
    void InternationalFlights();
    void BackButton();
    void GravityNormal();

    static void Describe(TypeInfo<AirportUI>& t);

private:
    void Fly(int destinationregion);
};
