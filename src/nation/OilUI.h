#pragma once
#include "platform/Component.h"

// The oil facility panels, as far as the registries use them: the two find panels they hide and
// the panel refresh. The panels' texts and buttons come with the facility link.
class OilUI : public Component {
public:
    static OilUI* Instance;

    ObjectRef OilFieldHitOptionsUI, WaterFieldHitOptionsUI;

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateOilPanel();

    static void Describe(TypeInfo<OilUI>& t);
};
