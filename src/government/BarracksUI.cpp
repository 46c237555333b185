#include "government/BarracksUI.h"

#include "platform/Describe.h"

BarracksUI* BarracksUI::Instance = nullptr;

void BarracksUI::OnCreate() { Instance = this; }

void BarracksUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BarracksUI::Describe(TypeInfo<BarracksUI>& t) {
    t.Field("TankBarracksUI", &BarracksUI::TankBarracksUI)
        .Field("ArtilleryBarracksUI", &BarracksUI::ArtilleryBarracksUI)
        .Field("AirbaseBarracksUI", &BarracksUI::AirbaseBarracksUI);
}

REGISTER_COMPONENT(BarracksUI);
