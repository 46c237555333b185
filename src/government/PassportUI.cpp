#include "government/PassportUI.h"

#include "platform/Describe.h"
#include "platform/Show.h"

PassportUI* PassportUI::Instace = nullptr;

void PassportUI::OnCreate() { Instace = this; }

void PassportUI::OnDestroy() {
    if (Instace == this) Instace = nullptr;
}

void PassportUI::ClosePassPortUI() { Invoke("DelayPassPortUI", 10.f); }

void PassportUI::DelayPassPortUI() {
    Show(PassportCheckUI, false);
    Show(PassportOpenUI, false);
}

void PassportUI::Describe(TypeInfo<PassportUI>& t) {
    t.Field("PassportCheckUI", &PassportUI::PassportCheckUI).Field("PassportOpenUI", &PassportUI::PassportOpenUI);
    t.Method("ClosePassPortUI", &PassportUI::ClosePassPortUI).Method("DelayPassPortUI", &PassportUI::DelayPassPortUI);
}

REGISTER_COMPONENT(PassportUI);
