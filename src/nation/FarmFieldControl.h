#pragma once
#include "platform/Component.h"

// A planted crop field of wheat, chickpeas or mint. Its yield is fixed as it is planted, from the
// climate of its place (hotter to the north) and a drawn soil moisture; the harvest takes it whole
// each time. Walking up to it opens its panel.
class FarmFieldControl : public Component {
public:
    int FieldType = 0;                         // 1 wheat, 2 chickpea, 3 mint
    float Climate = 0.f;                       // 0..1
    float Moisture = 0.f;                      // 0..1
    float Production = 0.f;                    // food per harvest, a whole number
    float MaxProduction = 0.f;
    bool PlayerNear = false;                   // within 40 m at the last check
    bool FarmCollectiveNear = false;           // half as much again

    void OnStart() override;

    void ClimateAnalysis();
    void CheckPlayerNear();

    Routine MainTimer();

    static void Describe(TypeInfo<FarmFieldControl>& t);
};
