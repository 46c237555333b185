#pragma once
#include "platform/Component.h"

// The tourism ministry's four policies and what they drive: every 10 s it rates tourism from the
// visits, the deaths, the guards, the guide rule and the regime's loyalty, and in a game from 1969
// with visas issued may book one or two arrivals; each tourist's spending goes into the treasury.
// Its panel is the government subsystem's.
class MinistryOfTourismManager : public Component {
public:
    static MinistryOfTourismManager* Instance;

    int TouristVisaDays = 0;                   // 0 closes the country to new tourists
    bool TourGuidesNeeded = false;
    int SecurityGuards = 0;                    // 0..3
    bool HuntingTourism = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void TourismRatingUpdate();
    // One tourist's spending into the tourism total and the treasury; it may be negative.
    void TouristIncome();

    Routine MainTimer();                       // every 10 s

    static void Describe(TypeInfo<MinistryOfTourismManager>& t);
};
