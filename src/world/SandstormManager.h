#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// Sandstorms of the desert scenes: every 10 s it decides whether a storm is due (none in the first
// 300 s after the last, then a small chance, and certainly after 1000 s, one storm at a time), sets
// it off 600 m to the player's right and gives the rebels their chance to attack out of it. The
// storm's own course is its SandstormControl's.
class SandstormManager : public Component {
public:
    static SandstormManager* Instance;

    std::vector<ObjectRef> Sandstorms;         // the live storms, oldest first
    float TimeSinceLastStorm = 0.f;            // seconds
    TemplateRef SandstormPrefab;
    ObjectRef Sandstorm;                       // the storm set off last

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();
    void StartSandstorm();

    static void Describe(TypeInfo<SandstormManager>& t);

private:
    bool StormDue() const;
    bool rebelsMissingTold = false;
};
