/*
 * Stores incoming reports in three parallel lists and hands them to the inbox panel from the back,
 * so the lists work as a stack. NewIntel pushes to all three and brings up the HUD button;
 * SetNextIntelDisplay copies the last entry into the panel and then drops it. Callers elsewhere go
 * through PostIntel, which finds the inbox by its static Instance. The panel itself is reached
 * through IntelUI::Instance, and the lists are kept up even when there is none.
 */
#include "government/IntelManager.h"

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "government/IntelUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

IntelManager* IntelManager::Instance = nullptr;

namespace {

void ShowCount(std::size_t waiting) {
    IntelUI* ui = IntelUI::Instance;
    if (ui && ui->IntelReportsCountText) ui->IntelReportsCountText->Value = std::to_string(waiting);
}

} // namespace

void IntelManager::OnCreate() { Instance = this; }

// A start year of 1968 or earlier brings the revolutionary's greeting, 1969 onwards the ruler's.
// Without a GameManager it is the ruler's. Invoke goes by name, so both must stay registered in
// Describe.
void IntelManager::OnStart() {
    const bool early = GameManager::Instance && GameManager::Instance->StartYear <= 1968;
    Invoke(early ? "IntroductionEarlyStartIntel1" : "IntroductionIntel1", 5.f);
}

void IntelManager::OnDestroy() {
    // Cleared only while it still points here, so that an old inbox going away does not wipe out a
    // newer one that has taken its place.
    if (Instance == this) Instance = nullptr;
}

// The three lists must grow and shrink together, since a report is found by its shared position.
// Without a TimeManager the header reads year 0.
void IntelManager::NewIntel(int type, const std::string& intel) {
    ++LifetimeIntelCount;
    const int year = TimeManager::Instance ? TimeManager::Instance->YearQuelmira : 0;
    IntelTypes.push_back(type);
    IntelTexts.push_back(intel);
    IntelHeaderTexts.push_back("Quelmira City, " + std::to_string(year) + ":");
    ShowCount(IntelTexts.size());
    if (IntelUI::Instance) Show(IntelUI::Instance->IntelButton, true);
}

void IntelManager::SetNextIntelDisplay() {
    IntelUI* ui = IntelUI::Instance;
    // Must come first: back() and pop_back() below are undefined on an empty list.
    if (IntelTexts.empty()) {
        if (ui) {
            if (ui->IntelReportsCountText) ui->IntelReportsCountText->GetObject().SetActive(false);
            Show(ui->IntelButton, false);
            Show(ui->IntelOpenUI, false);
        }
        return;
    }
    if (ui) {
        if (ui->IntelReportsCountText) ui->IntelReportsCountText->GetObject().SetActive(true);
        if (ui->IntelHeaderText) ui->IntelHeaderText->Value = IntelHeaderTexts.back();
        if (ui->IntelText) ui->IntelText->Value = IntelTexts.back();
    }
    // Showing a report uses it up, with or without a panel to show it in. The count is written
    // after the drop, so with three waiting the player reads one and sees "2".
    IntelTypes.pop_back();
    IntelHeaderTexts.pop_back();
    IntelTexts.pop_back();
    ShowCount(IntelTexts.size());
}

void IntelManager::IntroductionIntel1() {
    NewIntel(100, "Great Leader, may your wise guidance bring peace and prosperity to our glorious Nation! \n \n "
                  "We must develop our oil industry and military to protect Quelmira. \n \n");
}

void IntelManager::IntroductionEarlyStartIntel1() {
    NewIntel(100, "Colonel, may you lead us to victory over the foreign invaders and their puppet government! "
                  "Long live the Revolution! \n \n We must liberate Garamantes. It will strengthen our forces with "
                  "resources and recruits, allowing us to attack the Capital soon. \n \n");
}

void IntelManager::IntroductionIntel2() {
    NewIntel(100, "Now the last forces of the USA are finally gone, our resources will no longer be plundered. \n "
                  "Foreign Powers will try to instigate rebellion or war to regain control of Quelmira. \n \n "
                  "We must develop our oil industry and military to protect Quelmira.");
}

void PostIntel(int type, const std::string& intel) {
    if (IntelManager::Instance) IntelManager::Instance->NewIntel(type, intel);
}

void IntelManager::Describe(TypeInfo<IntelManager>& t) {
    t.Field("IntelTypes", &IntelManager::IntelTypes)
        .Field("IntelHeaderTexts", &IntelManager::IntelHeaderTexts)
        .Field("IntelTexts", &IntelManager::IntelTexts)
        .Field("LifetimeIntelCount", &IntelManager::LifetimeIntelCount);
    t.Method("SetNextIntelDisplay", &IntelManager::SetNextIntelDisplay)
        .Method("IntroductionIntel1", &IntelManager::IntroductionIntel1)
        .Method("IntroductionEarlyStartIntel1", &IntelManager::IntroductionEarlyStartIntel1)
        .Method("IntroductionIntel2", &IntelManager::IntroductionIntel2);
}

REGISTER_COMPONENT(IntelManager);
