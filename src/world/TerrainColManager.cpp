/*
 * Keeps the ground's box colliders at one common size. Instance is the access point for callers,
 * which pass the edge length to SetTerrainColScale; the registered sizes are not read here.
 */
#include "world/TerrainColManager.h"

#include "platform/BoxCollider.h"
#include "platform/Describe.h"
#include "platform/Object.h"

TerrainColManager* TerrainColManager::Instance = nullptr;

void TerrainColManager::OnCreate() { Instance = this; }

void TerrainColManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// An edge of 3 makes every box found 3 × 3 × 3; deeper descendants are not visited.
void TerrainColManager::SetTerrainColScale(float newscale) {
    if (!TerrainColliderFolder) return;
    for (Object* child : TerrainColliderFolder->GetTransform().Children())
        if (auto* box = child->GetComponent<BoxCollider>()) box->Size = Vector3(newscale);
}

void TerrainColManager::Describe(TypeInfo<TerrainColManager>& t) {
    t.Field("TerrainColliderFolder", &TerrainColManager::TerrainColliderFolder).Required()
        .Field("InFlightSize", &TerrainColManager::InFlightSize)
        .Field("OnGroundSizeQ1", &TerrainColManager::OnGroundSizeQ1);
}

REGISTER_COMPONENT(TerrainColManager);
