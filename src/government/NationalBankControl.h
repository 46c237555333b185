#pragma once
#include "platform/Component.h"

// The national bank's building: opens the bank panel, its figures written first, as the player
// walks up and closes it as he walks away, on the ministry buildings' 3 s check.
class NationalBankControl : public Component {
public:
    bool PlayerNear = false;

    void OnStart() override;
    Routine MainTimer();                       // every 3 s
    void CheckPlayerNear();

    static void Describe(TypeInfo<NationalBankControl>& t);
};
