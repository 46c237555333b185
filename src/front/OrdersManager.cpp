#include "front/OrdersManager.h"

#include "platform/Describe.h"

OrdersManager* OrdersManager::Instance = nullptr;

void OrdersManager::OnCreate() { Instance = this; }

void OrdersManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OrdersManager::OrderButtonClicked() { OrderRead = true; }

void OrdersManager::ReportButtonClicked() { ReportRead = true; }

void OrdersManager::Describe(TypeInfo<OrdersManager>& t) {
    t.Field("OrderRead", &OrdersManager::OrderRead).Field("ReportRead", &OrdersManager::ReportRead);
    t.Method("OrderButtonClicked", &OrdersManager::OrderButtonClicked)
        .Method("ReportButtonClicked", &OrdersManager::ReportButtonClicked);
}

REGISTER_COMPONENT(OrdersManager);
