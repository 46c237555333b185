#pragma once
#include "platform/Component.h"

class Text;

// The order sheet's text elements, which the orders manager writes, and the pulse of the HUD's
// order and report icons until the player has opened them. What the sheet says is the orders
// manager's.
class OrdersUI : public Component {
public:
    static OrdersUI* Instance;

    Ref<Text> OrderDateText, OrderLocationText, OrderMainText, RankOfOfficerText, OfficerNameText;
    ObjectRef OrderIcon, CasualtyReportIcon;
    bool IconLarge = false;
    bool ReportIconLarge = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    // Every 0.5 s while the panel's object is active: an unread icon flips between 1.1 and 1.
    Routine MainTimer();

    static void Describe(TypeInfo<OrdersUI>& t);
};
