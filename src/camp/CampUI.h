#pragma once
#include "platform/Component.h"

class Text;

// The camp panel: the active camp's name when it opens, and each frame how many of the player's
// side are in it. With no active camp both texts stay empty.
class CampUI : public Component {
public:
    Ref<Text> CampName;
    Ref<Text> SoldierCount;

    void OnEnable() override;
    void OnFrame() override;

    static void Describe(TypeInfo<CampUI>& t);
};
