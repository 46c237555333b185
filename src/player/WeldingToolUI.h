#pragma once
#include "platform/Component.h"

// The welding torch's panel: the use button lights or puts out the flame, the put-away button
// hides the panel and the torch (a burning torch burns on).
class WeldingToolUI : public Component {
public:
    static WeldingToolUI* Instance;

    ObjectRef WeldTorchUI;                     // the panel

    void OnCreate() override;
    void OnDestroy() override;

    void WeldToolUseButtonClick();
    void WeldToolOn();
    void WeldToolOff();
    void UnEquipTool();

    static void Describe(TypeInfo<WeldingToolUI>& t);
};
