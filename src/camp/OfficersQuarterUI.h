#pragma once
#include "platform/Component.h"

// The officers' quarter's panels; the transfer panel hides the main one after moving the player.
class OfficersQuarterUI : public Component {
public:
    static OfficersQuarterUI* Instance;

    ObjectRef OfficersQuarterMainUI;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<OfficersQuarterUI>& t);
};
