#pragma once
#include "platform/Component.h"

// One plantation field: its number and crop, and its grow cycle. Every second with labourers in it
// the field matures a step; the ground is ploughed once, seedlings come up above 5, the crop from
// 15, and from 80 the labourers bring in the yield, a step each per second, thinning the crop every
// few steps, until the cycle ends with "Field Harvested". The yield reaches no stock.
class FieldControl : public Component {
public:
    int FieldIdNr = 0;                         // 1, 2, 3 ... as planted
    int FieldType = 1;                         // 1 cotton, 2 tobacco, 3 sugar, 4 yams
    int SlavesWorking = 0;                     // labourers inside the field's sensor
    float Maturity = 0.f;
    float YieldPotential = 50.f;
    float Yield = 0.f;
    int HarvestCount = 0;                      // labourer-seconds of harvest since the crop last thinned
    bool TerrainTexChanged = false;            // ploughed: once per field
    bool SeedlingsPlanted = false, SeedlingsRemoved = false;   // once per cycle each

    void OnStart() override;
    Routine MainTimer();
    void GrowAndHarvest();                     // one pass of the timer
    void ResetCycle();
    void AddCropToRes(float amount);           // nothing: the harvest goes to no stock

    static void Describe(TypeInfo<FieldControl>& t);
};
