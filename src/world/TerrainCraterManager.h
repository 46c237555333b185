#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Routine.h"
#include "platform/TerrainData.h"

class Terrain;

// Dents the height map under a burst, scorches the ground texture around it and fells the terrain
// trees close by; sets trees near a fire grenade alight. A crater goes no deeper than MaxCraterDepth
// below the ground captured 3 s after the start on ActiveCraterTerrain; before that capture, or
// without a crater terrain, bursts change nothing. What bursts is the caller's; the felled and
// burning trees' templates are TreeManager's.
class TerrainCraterManager : public Component {
public:
    static TerrainCraterManager* Instance;

    bool ExplosionCratersOn = false;
    bool TreeDestructionOn = false;
    bool TreeFireDmgOn = false;
    Ref<Terrain> ActiveCraterTerrain;
    HeightBlock OriginTerrainHeights;          // empty until captured
    float MaxCraterDepth = 2.f;                // metres below the starting ground
    float DepthStd = 0.003f;                   // normalised depth of one unit of crater weight
    float DepthFactor = 1.f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetOriginTerrain();
    void SmallExplosion(const Vector3& position, Terrain& terrain);
    void MediumExplosion(const Vector3& position, Terrain& terrain);
    void CheckTreesNearExplosion(const Vector3& position, float range, Terrain& terrain);
    void CheckTreesNearFire(const Vector3& position, float range, Terrain& terrain);
    // The three-coordinate forms the shells and grenades call.
    void SmallExplosion(float x, float y, float z, Terrain& terrain) { SmallExplosion(Vector3(x, y, z), terrain); }
    void MediumExplosion(float x, float y, float z, Terrain& terrain) { MediumExplosion(Vector3(x, y, z), terrain); }
    void CheckTreesNearFire(float x, float y, float z, float range, Terrain& terrain) {
        CheckTreesNearFire(Vector3(x, y, z), range, terrain);
    }

    static void Describe(TypeInfo<TerrainCraterManager>& t);

private:
    struct Crater;
    void Explode(const Vector3& position, Terrain& terrain, const Crater& crater);
    // False when the point lies outside the captured grid or no capture was made.
    bool OriginHeight(const Vector3& position, float& metres) const;
    Routine TreeFireTimer(Vector3 at);
};
