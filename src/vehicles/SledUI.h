#pragma once
#include "platform/Component.h"

// The sled's near and operate panels: boarding the offered sled and getting off the one he rides.
// While he rides, the player sits crouched on the sled as its child.
class SledUI : public Component {
public:
    static SledUI* Instance;

    ObjectRef NearSledUI;                      // offered: the board button
    ObjectRef OperateSledUI;                   // riding: the leave button

    void OnCreate() override;
    void OnDestroy() override;

    void EnterSled();
    void ExitSled();

    static void Describe(TypeInfo<SledUI>& t);
};
