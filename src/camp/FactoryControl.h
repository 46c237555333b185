#pragma once
#include "platform/Component.h"

class DestructionControl;

// A tank factory: while its building stands, in the campaign it rolls out one tank of its side at
// 8 o'clock of the game clock, at most once in 120 s, 16 m before its gate.
class FactoryControl : public Component {
public:
    Ref<DestructionControl> RefDestructionControl;
    bool Axis = false;                         // the Finnish side's tank, else the Soviet side's
    bool ProductionCooldown = false;
    bool Destroyed = false;
    ObjectRef Tank;                            // the one rolled out last

    void OnEnable() override;

    void CheckTime();
    void StartProduction();
    void ProductionCooldownFalse();
    void SpawnTank();

    static void Describe(TypeInfo<FactoryControl>& t);

private:
    Routine MainTimer();
};
