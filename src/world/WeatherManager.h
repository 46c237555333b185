#pragma once
#include "platform/Component.h"

// The weather as people feel it: air temperature and wind, and the colours of the cold marks over
// their heads. How the weather changes is the environment subsystem's.
class WeatherManager : public Component {
public:
    static WeatherManager* Instance;

    float Temperature = 10.f;                  // degrees; below 0 cools people
    float Wind = 0.f;                          // strength
    Color ColdTempColor10{0.55f, 0.8f, 1.f, 1.f};       // the cold mark
    Color ColdTempColorWhite1{1.f, 1.f, 1.f, 1.f};      // the reset label

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<WeatherManager>& t);
};
