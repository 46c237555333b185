#pragma once
#include "platform/Component.h"

// The oil export terminal; it only watches the player's distance, which comes with the terminal's
// own work.
class OilTerminal : public Component {
public:
    static void Describe(TypeInfo<OilTerminal>& t);
};
