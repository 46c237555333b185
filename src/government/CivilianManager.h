#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class SoldierMotor;

// The civilians at work in the scene and the passport checks: who was picked by a tap and the
// opening and closing of the check panel. The panel's buttons are the passport panel's.
class CivilianManager : public Component {
public:
    static CivilianManager* Instance;

    int CiviliansDeployed = 0;                 // live civilians at work
    int MaxCiviliansDeployed = 100;            // no resident comes out beyond this many
    std::vector<ObjectRef> ActiveCitizens;     // bodies picked for a passport check
    ObjectRef ActiveCitizenMain;               // the body whose passport the panel shows
    TemplateRef RebelT1;                       // a male rebel who replaces a civilian turning rebel
    TemplateRef CivilianFemaleBlackRebel;      // a female one
    // The people residents come out as, and the tent camps' camel.
    TemplateRef CivilianT1, CivilianAltT1, CivilianCasualT1, CivilianCasualAltT1, CivilianTuaregT1,
        CivilianTurbanT1, CivilianBrownClothesT1, CivilianYoungT1, CivilianRebelT1, CivilianTuxedoT2;
    TemplateRef CivilianFemale, CivilianFemaleRich, CivilianFemaleNationalist, CivilianFemaleNationalistT2,
        CivilianFemaleHijabGreenT1, CivilianFemaleHijabWhiteT1, CivilianFemaleHijabPinkT1, CivilianFemaleTuaregT1,
        CivilianFemaleTuxedoSkirtT1, CivilianFemaleBellyDancerT1, CivilianFemaleBellyDancerT2,
        CivilianFemaleBellyDancerT3, CivilianFemaleBellyDancerT4;
    TemplateRef CamelTraffic;
    TemplateRef HorseCart, HorseCartPrefab;    // the road traffic's horse cart
    TemplateRef CivilianOilWorkerT1;           // the oil worker at rigs, terminals and gas stations
    TemplateRef CivilianScientistT1;           // at the space centre and the reactor
    TemplateRef CivilianTuxedoT1;              // hotel staff, with CivilianFemaleTuxedoSkirtT1

    void OnCreate() override;
    void OnDestroy() override;

    // A tapped person joins the picked, unless he is among them, becomes the one the panel shows,
    // and the check panel opens in place of the create-formation button.
    void AddActiveCitizen(Object* citizen);
    void PassportCheckUIOff();
    // ActiveCitizenMain while he still exists; the reference outlives a recruited or dead body.
    SoldierMotor* InspectedCitizen() const;

    static void Describe(TypeInfo<CivilianManager>& t);
};
