#pragma once
#include "platform/Component.h"

class StrongpointControl;

// A strongpoint's sensor: a trigger on a child of the strongpoint object. Soldiers of both sides
// and the player entering and leaving it change the point's tallies, each change followed by the
// point's recount.
class StrongpointDetect : public Component {
public:
    Ref<StrongpointControl> FromStrongpointControl;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<StrongpointDetect>& t);

private:
    Object& Stronghold() const;
    void PersonEntered(Object& person, bool side1);
    void PersonLeft(Object& person, bool side1);
    void PlayerEntered(Object& player);
    void PlayerLeft(Object& player);
};
