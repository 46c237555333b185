#pragma once
#include "platform/Component.h"

// The agriculture ministry's farm policy and counts: whether the wheat harvest is exported, the
// centre-pivot farms with and without water, and the base price of imported wheat that the
// treasury's food imports pay.
class MinistryOfAgriculture : public Component {
public:
    static MinistryOfAgriculture* Instance;

    int ExportWheat = 0;                       // 1: the harvest is exported
    int FarmsTotal = 0;
    int IrrigatedFarms = 0;
    int FarmsWithoutWater = 0;
    float WheatPrice = 0.001f;                 // one unit of imported wheat, before the currency rate

    void OnCreate() override;
    void OnDestroy() override;

    // Irrigated: an oasis near or a reservoir holding water. Farms gone leave the list but stay in
    // the total, so they count as without water, and so does every planted field of kind 1.
    void CountIrrigatedFarms();

    static void Describe(TypeInfo<MinistryOfAgriculture>& t);
};
