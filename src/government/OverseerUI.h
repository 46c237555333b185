#pragma once
#include "platform/Component.h"

class Text;

// The overseer's page as it shows the labourer the player picked: his name, estimated value and
// loyalty, refreshed every frame while the page is shown. With nobody picked it shows nothing.
class OverseerUI : public Component {
public:
    Ref<Text> Name, EstValueAmount, Loyalty;

    void OnFrame() override;

    void UpdateDisplay();

    static void Describe(TypeInfo<OverseerUI>& t);
};
