#pragma once
#include "platform/Component.h"

class Text;

// The labourer's page a tap on a labourer opens: his name, estimated value, loyalty and energy,
// refreshed every frame while it is shown; its own button shuts it.
class SlaveUI : public Component {
public:
    static SlaveUI* Instance;

    ObjectRef SlaveUIPanel;                    // the page itself, under this canvas
    Ref<Text> SlaveName, EstValueAmount, Loyalty, Energy;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void UpdateDisplay();
    void ShowSlaveUI();                        // a tap on a labourer
    void CloseSlaveUI();

    static void Describe(TypeInfo<SlaveUI>& t);
};
