#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// A page's back button wiring: hides the page, then makes one further call (the menu's own back
// operation), for pages whose menu does not hide them itself. A button's OnClick calls Close.
class PanelClose : public Component {
public:
    ObjectRef Panel;
    MethodCall Then;

    void Close();

    static void Describe(TypeInfo<PanelClose>& t);
};
