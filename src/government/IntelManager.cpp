#include "government/IntelManager.h"

#include "frame/TimeManager.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

IntelManager* IntelManager::Instance = nullptr;

void IntelManager::OnCreate() { Instance = this; }

void IntelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void IntelManager::NewIntel(int type, const std::string& intel) {
    const int year = TimeManager::Instance ? TimeManager::Instance->YearQuelmira : 0;
    IntelTypes.push_back(type);
    IntelHeaders.push_back("Quelmira City, " + std::to_string(year) + ":");
    IntelReports.push_back(intel);
    if (IntelCountText) IntelCountText->Value = std::to_string(IntelReports.size());
    Show(IntelButton, true);
}

void PostIntel(int type, const std::string& intel) {
    if (IntelManager::Instance) IntelManager::Instance->NewIntel(type, intel);
}

void IntelManager::Describe(TypeInfo<IntelManager>& t) {
    t.Field("IntelTypes", &IntelManager::IntelTypes)
        .Field("IntelHeaders", &IntelManager::IntelHeaders)
        .Field("IntelReports", &IntelManager::IntelReports)
        .Field("IntelCountText", &IntelManager::IntelCountText)
        .Field("IntelButton", &IntelManager::IntelButton);
}

REGISTER_COMPONENT(IntelManager);
