#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class Terrain;

// Digs explosion craters into the ground and sets trees near a fire alight. What explodes or burns
// is the caller's; the tree fire's spreading is the terrain subsystem's.
class TerrainCraterManager : public Component {
public:
    static TerrainCraterManager* Instance;

    bool ExplosionCraters = true;              // the settings' crater switch
    bool TreeFireDamage = true;
    float MediumCraterRadius = 3.f;            // metres
    float MediumCraterDepth = 0.6f;            // metres at the centre
    float SmallCraterRadius = 1.8f;            // metres
    float SmallCraterDepth = 0.35f;            // metres at the centre
    Color BurntTreeColor{0.15f, 0.12f, 0.1f, 1.f};
    TemplateRef TreeFire;                      // the flames put in a burning tree
    float TreeFireDuration = 60.f;             // seconds a tree burns

    void OnCreate() override;
    void OnDestroy() override;

    void MediumExplosion(float x, float y, float z, Terrain& terrain);
    void SmallExplosion(float x, float y, float z, Terrain& terrain);   // a shell's or a shot's
    void CheckTreesNearFire(float x, float y, float z, float radius, Terrain& terrain);

    static void Describe(TypeInfo<TerrainCraterManager>& t);

private:
    void Dig(float x, float z, float radius, float depth, Terrain& terrain);
};
