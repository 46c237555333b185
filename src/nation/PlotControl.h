#pragma once
#include <string>

#include "platform/Component.h"

// A piece of land in region 0 that population growth builds a residential building on, paid from
// the treasury (a tent camp when the money lacks). Its key, made from its position, is how the
// campaign save remembers what stands on it.
class PlotControl : public Component {
public:
    std::string PlotID;
    int PlotType = 0;                          // 0 any, 1, 2, 4, 5, 6; 10 tents (the panel's value)
    ObjectRef Building;                        // preset by the scene for a type without a template
    ObjectRef TentCampSpawned;
    ObjectRef VisulizationBlock;               // hidden at creation
    float Water = 0.f, Electricity = 0.f, Security = 0.f;
    int Residents = 0;

    void OnCreate() override;
    void OnStart() override;

    int ConstructBuildingOnPlot();             // the residents housed; 0 for a type that builds nothing
    void BeginConstruction(int residents);
    void TentCampSpawn();
    void LoadBuildingIDCheck();
    void LoadConstruction();

    static int ResidentsOfType(int type);     // 0 for a type that builds nothing
    static bool Houses(int type) { return type == 0 || ResidentsOfType(type) > 0; }

    static void Describe(TypeInfo<PlotControl>& t);

private:
    bool restored = false;
    Object* CreateBuilding();                  // from the type's template, or none
};
