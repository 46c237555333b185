#pragma once
#include "platform/Component.h"

class Text;

// The crop field panel: the kind of field, its yield, its climate and its soil moisture, filled
// from the field the player stands at.
class FarmFieldUI : public Component {
public:
    static FarmFieldUI* Instance;

    ObjectRef FarmFieldMainUI;
    Ref<Text> FarmName, Production, Climate, SoilMoisture;

    void OnCreate() override;
    void OnDestroy() override;

    // Shown and filled, or hidden.
    void Open(bool shown);
    void UpdateFarmFieldUI();

    static void Describe(TypeInfo<FarmFieldUI>& t);
};
