#include "government/PassportUI.h"

#include "platform/Describe.h"

PassportUI* PassportUI::Instace = nullptr;

void PassportUI::OnCreate() { Instace = this; }

void PassportUI::OnDestroy() {
    if (Instace == this) Instace = nullptr;
}

void PassportUI::Describe(TypeInfo<PassportUI>&) {}

REGISTER_COMPONENT(PassportUI);
