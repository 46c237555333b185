#pragma once
#include "platform/Component.h"

class Collider;
class HumanMotor;

// One of a labourer's two feelers ahead of him: it tells his body while something solid stands
// close ahead on its side (a wall, a tree, another person), so that he turns away from it. The
// ground and his own body are nothing to it.
class HumanNavColDetect : public Component {
public:
    Ref<HumanMotor> RefHumanMotor;
    bool RightNavCol = false;                  // the right feeler; false for the left

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

    static void Describe(TypeInfo<HumanNavColDetect>& t);

private:
    void Touch(Collider& other, int change);
    int touching = 0;                          // what lies in the feeler now: several may at once
};
