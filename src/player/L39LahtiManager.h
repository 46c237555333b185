#pragma once
#include "platform/Component.h"

// Which anti-tank rifle the player is near or mans, and which type he last took up.
class L39LahtiManager : public Component {
public:
    static L39LahtiManager* Instance;

    ObjectRef ActiveL39Lahti;                  // the rifle whose near panel shows, or the one manned
    int TypeOfCarriedAT = 0;                   // 1 or 2; kept when the rifle is set up or dropped

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<L39LahtiManager>& t);
};
