#pragma once
#include "platform/Component.h"

class Collider;

// The player's command sensor (the sphere PlayerMotor.CommandDetectCol): it keeps the lists of the
// soldiers, riders, formations and, while he drives, the vehicles of his side that are near enough
// to take his orders, and shows and hides the squad, formation and vehicle command panels as they
// come and go. It keeps no state and runs no timer; the orders are the squad's and the vehicles'.
class PlayerDetectCommand : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<PlayerDetectCommand>& t);
};
