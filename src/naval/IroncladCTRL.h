#pragma once
#include "platform/Component.h"

class IroncladAI;
class IroncladCol;
class IroncladMotor;
class Rigidbody;

// A warship's slow housekeeping, every 8 s: the whole ship is switched off while the player is
// farther than DisablingRange (never in sectors 6 and 11) and on again when he returns; in sector 6
// side 2's ships are sent back to their naval points; and a ship found at a standstill backs off
// for one span, then goes ahead again.
class IroncladCTRL : public Component {
public:
    float DisablingRange = 1000.f;
    bool ShipDisabled = false;
    Ref<IroncladMotor> RefIroncladMotor;
    Ref<IroncladAI> RefIroncladAI;
    Ref<IroncladCol> RefIroncladCol;
    Ref<Rigidbody> ShipRigidbody;
    ObjectRef ShipObject;                          // the visible model
    ObjectRef Detection;                           // the sensors
    ObjectRef NavCols;                             // the terrain feelers

    void OnStart() override;

    Routine MainTimer();
    void CheckRange();
    void DisableShip();
    void ActivateShip();
    void CheckReturnToWaypoint();

    static void Describe(TypeInfo<IroncladCTRL>& t);

private:
    void Switch(bool on);
};
