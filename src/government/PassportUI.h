#pragma once
#include "platform/Component.h"

// The passport panel of the passport check. Its fields and closing come with the check itself.
class PassportUI : public Component {
public:
    static PassportUI* Instace;        // spelled so by every caller

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<PassportUI>& t);
};
