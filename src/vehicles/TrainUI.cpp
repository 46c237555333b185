#include "vehicles/TrainUI.h"

#include "platform/Describe.h"

TrainUI* TrainUI::Instance = nullptr;

void TrainUI::OnCreate() { Instance = this; }

void TrainUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TrainUI::Describe(TypeInfo<TrainUI>& t) { t.Field("NearTrainUI", &TrainUI::NearTrainUI); }

REGISTER_COMPONENT(TrainUI);
