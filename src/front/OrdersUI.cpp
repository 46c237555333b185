/*
 * Pulses the order and report icons and gives the sheet its Russian font. OnEnable starts
 * MainTimer, which takes the two read flags from OrdersManager twice a second and hands them with
 * their icons to Pulse; IconLarge and ReportIconLarge carry the phase from one pass to the next.
 */
#include "front/OrdersUI.h"

#include "front/OrdersManager.h"
#include "frame/GameManager.h"
#include "frame/LanguageManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"

OrdersUI* OrdersUI::Instance = nullptr;

namespace {

// With large false an unread icon goes to 1.1 and large turns true; the next pass takes it back to
// 1, so a full beat lasts 1 s.
void Pulse(const ObjectRef& icon, bool read, bool& large) {
    if (read) {
        // Restores the size only if reading caught the icon enlarged, so later passes leave its
        // scale alone.
        if (large && icon) icon->GetTransform().SetLocalScale(Vector3(1.f));
        large = false;
        return;
    }
    if (icon) icon->GetTransform().SetLocalScale(Vector3(large ? 1.f : 1.1f));
    large = !large;
}

} // namespace

void OrdersUI::OnCreate() { Instance = this; }

void OrdersUI::OnEnable() { StartRoutine("MainTimer"); }

void OrdersUI::OnStart() {
    if (!GameManager::Instance || GameManager::Instance->Language != 2) return;
    if (!LanguageManager::Instance) return;
    const FontRef& font = LanguageManager::Instance->RussianCyricllicCourrierNew;
    for (Text* text : {OrderDateText.Get(), OrderLocationText.Get(), OrderMainText.Get(), RankOfOfficerText.Get(),
                       OfficerNameText.Get()})
        if (text) text->Font = font;
}

void OrdersUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine OrdersUI::MainTimer() {
    for (;;) {
        co_await Wait(0.5f);
        // Fetched after the wait, since the manager may have gone or changed meanwhile; having
        // none counts as read.
        const OrdersManager* orders = OrdersManager::Instance;
        Pulse(OrderIcon, !orders || orders->OrderRead, IconLarge);
        Pulse(CasualtyReportIcon, !orders || orders->ReportRead, ReportIconLarge);
    }
}

void OrdersUI::Describe(TypeInfo<OrdersUI>& t) {
    t.Field("OrderDateText", &OrdersUI::OrderDateText)
        .Field("OrderLocationText", &OrdersUI::OrderLocationText)
        .Field("OrderMainText", &OrdersUI::OrderMainText)
        .Field("RankOfOfficerText", &OrdersUI::RankOfOfficerText)
        .Field("OfficerNameText", &OrdersUI::OfficerNameText)
        .Field("OrderIcon", &OrdersUI::OrderIcon)
        .Field("CasualtyReportIcon", &OrdersUI::CasualtyReportIcon)
        .Field("IconLarge", &OrdersUI::IconLarge)
        .Field("ReportIconLarge", &OrdersUI::ReportIconLarge);
    t.Routine("MainTimer", &OrdersUI::MainTimer);
}

REGISTER_COMPONENT(OrdersUI);
