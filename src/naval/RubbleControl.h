#pragma once
#include "platform/Component.h"

// A piece of floating wreckage, iron or wood: the player's ship collects it by sailing within 12 m,
// tested every 2 s; unless the scene placed it, it drifts away 10 to 20 s after it appeared.
class RubbleControl : public Component {
public:
    bool IronRubble = false;
    bool PreplacedLoot = false;

    void OnStart() override;

    Routine MainTimer();
    void CheckDistanceToPlayerShip();
    void PlayerCollectRubble();
    void SelfDestruct();

    static void Describe(TypeInfo<RubbleControl>& t);
};
