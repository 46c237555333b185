#pragma once
#include "platform/Component.h"

// Whether the player has read the standing order and the report from headquarters. Writing the
// orders and reports is the campaign front's.
class OrdersManager : public Component {
public:
    static OrdersManager* Instance;

    bool OrderRead = false;
    bool ReportRead = false;

    void OnCreate() override;
    void OnDestroy() override;

    void OrderButtonClicked();
    void ReportButtonClicked();

    static void Describe(TypeInfo<OrdersManager>& t);
};
