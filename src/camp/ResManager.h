#pragma once
#include "platform/Component.h"

// The army-mode resource stocks, changed directly by felling, collecting, pick-ups and building.
// Coming in through the transfer menu, it restores the side's save at scene start.
class ResManager : public Component {
public:
    static ResManager* Instance;

    float Wood = 0.f;
    float Iron = 0.f;
    float Cotton = 0.f;
    float Stone = 0.f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<ResManager>& t);
};
