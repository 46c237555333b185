#pragma once
#include "platform/Component.h"

class StrongpointControl;

// The fort panel's three base order panels, one per kind of base; the strongpoint sensor shows the
// one of the base the player stands at. Each order is paid from the treasury at its price over the
// currency rate; short of money nothing happens.
class BarracksUI : public Component {
public:
    static BarracksUI* Instance;

    ObjectRef TankBarracksUI, ArtilleryBarracksUI, AirbaseBarracksUI;

    void OnCreate() override;
    void OnDestroy() override;

    void BMP1Button();
    void T55Button();
    void BM21GradButton();
    void Mig23Button();

    static void Describe(TypeInfo<BarracksUI>& t);

private:
    template <typename Base> void Buy(float factor, Ref<Base> StrongpointControl::*base, void (Base::*order)());
};
