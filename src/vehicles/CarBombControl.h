#pragma once
#include "platform/Component.h"
#include "platform/Material.h"

class MeshRenderer;

// A vehicle rigged as a bomb: it blows up 30 to 90 s after it came unless the player got within
// 6 m first and so defused it; a defused one is taken away quietly at that time.
class CarBombControl : public Component {
public:
    ObjectRef CarBombExplosion;                // the blast, shown when it goes off
    ::Material BlackMaterial;                  // the burnt body
    Ref<MeshRenderer> VQ_CargoPro_Main_MeshRend;
    bool PlayerNear = false, BombDefused = false, BombExploded = false;

    void OnStart() override;

    Routine MainTimer();                       // every 2 s
    void CheckPlayerNear();
    void CarBombExplode();

    static void Describe(TypeInfo<CarBombControl>& t);
};
