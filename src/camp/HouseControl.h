#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Material.h"

class DestructionControl;
class MeshRenderer;

// A house of the camp: every 3 s, while the player stands within 4 m of it and it is whole, it
// shelters him from the cold; a fire bottle sets it burning and, when it was whole, blackens its
// walls 4 s later. A wrecked or burning house stops looking for him, and lets go of him first.
class HouseControl : public Component {
public:
    Ref<DestructionControl> RefDestructionControl;
    std::vector<Ref<MeshRenderer>> HouseMeshes;
    ::Material Black;                          // the burnt walls
    bool PlayerNear = false;

    void OnStart() override;

    void CheckPlayerNear();
    void HouseFireStart();
    void HouseFireBlackMaterial();
    void HouseFireEnd();

    static void Describe(TypeInfo<HouseControl>& t);

private:
    Routine MainTimer();
    void StopChecking();
};
