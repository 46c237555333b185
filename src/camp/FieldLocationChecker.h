#pragma once
#include <vector>

#include "platform/Component.h"

// Whether a field laid out where the player stands would touch another field or a building: four
// corner sensors report what they touch, and every second the checker tells the planter. It rides
// with the player from the first time the overseer's page, which holds the field buttons, opens.
class FieldLocationChecker : public Component {
public:
    static FieldLocationChecker* Instance;

    std::vector<bool> CornerDetect = std::vector<bool>(5, false);   // entries 1 to 4: the corners

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    Routine MainTimer();
    void CheckCorners();                       // one pass of the timer

    static void Describe(TypeInfo<FieldLocationChecker>& t);
};
