#pragma once
#include "platform/Component.h"

class Collider;

// The player's proximity sensor: the guns, train engines, riderless horses and land-mine crates he
// walks up to become the active ones of their managers and show their HUD panels, and the sector
// zones he enters become the active sector and load its terrain. It keeps no state and runs no
// timer; what the panels offer is theirs.
class PlayerDetect : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<PlayerDetect>& t);
};
