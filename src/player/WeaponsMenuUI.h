#pragma once
#include "platform/Component.h"

// The small weapons menu that pops up for a moment whenever the rifle is taken out.
class WeaponsMenuUI : public Component {
public:
    static WeaponsMenuUI* Instance;

    ObjectRef WeaponsMenu;                     // the menu panel

    void OnCreate() override;
    void OnDestroy() override;

    void WeaponsMenuOpen();
    void WeaponsMenuClose();

    static void Describe(TypeInfo<WeaponsMenuUI>& t);
};
