#pragma once
#include "platform/Component.h"

class RocketControl;
class Text;

// The rocket battery's panel while the player lays it: the labels of the battery's rocket kind and
// its heading, in whole degrees.
class RocketUI : public Component {
public:
    static RocketUI* Instance;

    Ref<Text> Elevation;
    Ref<Text> Direction;
    ObjectRef CSATypeText, CSATypeRocketWeightText;
    ObjectRef UnionTypeText, UnionTypeRocketWeightText;
    Ref<RocketControl> RefRocketControl;       // the battery shown

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void UpdateUI();
    void SoldiersManMortar();

    static void Describe(TypeInfo<RocketUI>& t);
};
