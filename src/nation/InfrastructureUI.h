#pragma once
#include "platform/Component.h"

class Text;

// The installation panel: the active installation's name, its control button's label and whether
// it is joined to its network, with its figure when it shows one.
class InfrastructureUI : public Component {
public:
    static InfrastructureUI* Instance;

    ObjectRef InfrastructurePanelUI;
    Ref<Text> InfrastructureCTRLButtonDisplay, InfrastructureName, ValueDisplay, ConnectedTextDisplay;
    ObjectRef UnconnectedTextDisplay;          // shown while the installation is not connected

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateInfrastructurePanelUI();

    static void Describe(TypeInfo<InfrastructureUI>& t);
};
