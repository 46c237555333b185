#pragma once
#include "platform/Component.h"

// A signal flare's light: gone 60 s after it starts. It does nothing else.
class SignalFlareControl : public Component {
public:
    void OnStart() override;
    void SelfDestruct();

    static void Describe(TypeInfo<SignalFlareControl>& t);
};
