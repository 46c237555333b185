#pragma once
#include "platform/Component.h"

// A crate of anti-tank rockets: once a second it looks for the player within 2 m, fills the
// reloadable launcher up to three rockets and puts that launcher's button in the tool menu in
// place of the single-shot one's. Firing the rockets is the HUD's.
class PanzerschreckSupplyControl : public Component {
public:
    bool PlayerNear = false;                   // within 2 m at the last check

    void OnStart() override;

    void CheckPlayerNear();
    Routine MainTimer();

    static void Describe(TypeInfo<PanzerschreckSupplyControl>& t);
};
