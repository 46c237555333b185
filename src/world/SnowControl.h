#pragma once
#include "platform/Component.h"

// The snow emitter: off for the whole scene outside winter; in winter it keeps over the player,
// and 60 m ahead of and 6 m below him while he flies, so that he flies into the snow.
class SnowControl : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    static void Describe(TypeInfo<SnowControl>& t);
};
