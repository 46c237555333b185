#pragma once
#include "platform/Component.h"

// A dock on the shore: the marker where ships are launched (the NavyManager's ships also take its
// yaw), turned a quarter round at start where the scene asks for it.
class DockControl : public Component {
public:
    ObjectRef ShipSpawnPos;
    bool InverseSpawnDirection = false;

    void OnStart() override;

    static void Describe(TypeInfo<DockControl>& t);
};
