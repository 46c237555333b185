/*
 * Hides a panel and then makes the follow-up call, which is skipped when none has been set.
 */
#include "platform/PanelClose.h"

#include "platform/Describe.h"
#include "platform/Show.h"

void PanelClose::Close() {
    Show(Panel, false);
    if (Then) Then.Call();
}

void PanelClose::Describe(TypeInfo<PanelClose>& t) {
    t.Field("Panel", &PanelClose::Panel).Field("Then", &PanelClose::Then).Method("Close", &PanelClose::Close);
}

REGISTER_COMPONENT(PanelClose);
