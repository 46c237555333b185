#pragma once
#include "platform/Component.h"

class Text;

// The bunker panel: the name and hit points of the bunker the player is in, and the order that
// puts its soldiers out. The sensor shows and hides it.
class BunkerUI : public Component {
public:
    static BunkerUI* Instance;

    ObjectRef BunkerMainUI;
    Ref<Text> BunkerName;
    Ref<Text> BunkerHP;

    void OnCreate() override;
    void OnDestroy() override;

    // Read on entry only: the values stay as they were while he stays.
    void UpdateBunkerDisplay();
    void TroopsLeaveBunkerCommand();           // the panel's button

    static void Describe(TypeInfo<BunkerUI>& t);
};
