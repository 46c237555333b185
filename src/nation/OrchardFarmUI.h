#pragma once
#include "platform/Component.h"

class Text;

// The orchard panel: the date palms, olive trees, banana palms and acacias the orchard the player
// stands at counted.
class OrchardFarmUI : public Component {
public:
    static OrchardFarmUI* Instance;

    ObjectRef OrchardFarmMainUI;
    Ref<Text> DatePalms, OliveTrees, BananaPalms, AcaciaTrees;

    void OnCreate() override;
    void OnDestroy() override;

    // Shown and filled, or hidden.
    void Open(bool shown);
    void UpdateOrchardUI();

    static void Describe(TypeInfo<OrchardFarmUI>& t);
};
