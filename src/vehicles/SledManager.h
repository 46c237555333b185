#pragma once
#include "platform/Component.h"

class SledControl;

// The sled offered to the player or ridden by him, and whether its animals are out of harness.
class SledManager : public Component {
public:
    static SledManager* Instance;

    Ref<SledControl> ActiveSled;
    ObjectRef DogsFreeSled1;
    bool DogsAreFree = false;                  // unharnessed: no pull and no steering

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SledManager>& t);
};
