#pragma once
#include "platform/Component.h"

class Text;

// The tourism ministry's panel: the four policies with their buttons and the tourism totals. It
// refreshes itself every second while shown and after every press.
class MinistryOfTourismUI : public Component {
public:
    static MinistryOfTourismUI* Instance;

    ObjectRef MinistryOfTourismMainUI;
    Ref<Text> TouristVisa, AllowNoGuides, SecurityGuards, HuntingTourism, TouristIncome, TouristVisited, TouristDeaths,
        TouristRating, Hotels, Resorts, Attractions;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every second
    void UpdateMinistryOfTourismUI();
    void BackButton();

    void TouristVisaDaysUp();
    void TouristVisaDaysDown();
    void UnGuidedToursUp();
    void UnGuidedToursDown();
    void TouristSecurityGuardsUp();
    void TouristSecurityGuardsDown();
    void HuntingTourismUp();
    void HuntingTourismDown();

    static void Describe(TypeInfo<MinistryOfTourismUI>& t);
};
