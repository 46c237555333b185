#pragma once
#include "platform/Component.h"

class Text;

// The inbox's HUD controls: the button with its count of waiting reports, and the panel the player
// reads one report in.
class IntelUI : public Component {
public:
    static IntelUI* Instance;

    ObjectRef IntelButton;                     // shown by every new report
    Ref<Text> IntelReportsCountText;
    ObjectRef IntelOpenUI;                     // the report panel
    Ref<Text> IntelHeaderText, IntelText;

    void OnCreate() override;
    void OnDestroy() override;

    // Opens the panel on the newest report, or closes it; the button goes with the last report.
    void IntelReportButtonClick();

    static void Describe(TypeInfo<IntelUI>& t);
};
