#pragma once
#include "platform/Component.h"

class Collider;
class IroncladAI;

// One of a warship's two bow feelers: it tells the AI while land lies close to port or starboard.
class IroncladNavColDetect : public Component {
public:
    Ref<IroncladAI> RefIroncladAI;
    bool RightNavCol = false;                      // the starboard feeler; false for port

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<IroncladNavColDetect>& t);

private:
    void Touch(Collider& other, bool on);
};
