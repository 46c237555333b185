#pragma once
#include "platform/Component.h"

class Text;

// The farm collective panel: how many pivot farms and crop fields of each kind the collective the
// player stands at has listed.
class FarmCollectiveUI : public Component {
public:
    static FarmCollectiveUI* Instance;

    ObjectRef FarmCollectiveMainUI;
    Ref<Text> IrrigatedFieldsNear, WheatFieldsNear, ChickpeaFieldsNear, MintFieldsNear;

    void OnCreate() override;
    void OnDestroy() override;

    // Shown and filled, or hidden.
    void Open(bool shown);
    void UpdateFarmCollectiveUI();

    static void Describe(TypeInfo<FarmCollectiveUI>& t);
};
