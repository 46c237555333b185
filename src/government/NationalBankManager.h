#pragma once
#include "platform/Component.h"

// The national treasury. Money supply, the currency rate, debt and taxes are the government
// subsystem's.
class NationalBankManager : public Component {
public:
    static NationalBankManager* Instance;

    float Dinars = 0.f;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<NationalBankManager>& t);
};
