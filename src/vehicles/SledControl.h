#pragma once
#include <vector>

#include "platform/Component.h"

// One sled: the player's nearness (sled 1 only checks), whether he rides it, and the bending of
// its string of animals into turns while he does.
class SledControl : public Component {
public:
    bool PlayerRiding = false;
    bool SledIsDriving = false;
    int SledNr = 0;                            // only sled 1 offers itself to the player
    ObjectRef Dogs;
    ObjectRef FrontDogCollider, MidDogCollider, RearDogCollider;   // the string's three sections
    std::vector<ObjectRef> DogPos;
    int DogsAttached = 0;                      // animals in harness; a negative count is taken as none
    float DogColBaseRotation = 0.f;            // the string's bend, after the stick's sideways push
    ObjectRef Supplies;
    int Arearange = 4;                         // half width of the square in which he is near
    int poschecktime = 1;                      // seconds between checks
    bool PlayerNear = false;

    void OnStart() override;
    void OnFrame() override;

    Routine PlayerAreaCheckTimer();
    void CheckArea();

    static void Describe(TypeInfo<SledControl>& t);

private:
    void Bend(float dt);
};
