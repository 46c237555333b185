#pragma once
#include "platform/Component.h"

// Resizes the box colliders that belong to the ground (each direct child of the folder carries one)
// as the player takes off in an aircraft and gets out again. When to resize is the cockpit's.
class TerrainColManager : public Component {
public:
    static TerrainColManager* Instance;

    ObjectRef TerrainColliderFolder;
    float InFlightSize = 0.f;                  // box edge, m, while the player flies
    float OnGroundSizeQ1 = 0.f;                // box edge, m, on the ground

    void OnCreate() override;
    void OnDestroy() override;

    void SetTerrainColScale(float newscale);

    static void Describe(TypeInfo<TerrainColManager>& t);
};
