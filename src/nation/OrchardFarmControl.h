#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Terrain;

// An orchard: it counts the fruit trees of the main ground within 200 m of it, recounted as the
// player comes and while he is about, so felled and planted trees show at the next count. The
// harvest turns the olives, dates and bananas into food; acacias are counted but bear nothing.
class OrchardFarmControl : public Component {
public:
    Ref<Terrain> TerrainMain;
    int OliveTreesNear = 0, DatePalmsNear = 0, AcaciaTreesNear = 0, BananaPalmsNear = 0;
    bool PlayerNear = false;                   // within 12 m at the last check
    int UpdateTimer = 0;                       // seconds since the last recount, in steps of 4

    void OnEnable() override;
    void OnStart() override;

    void CheckPlayerNear();
    void UpdateOrchard();
    void CountTreesNear(const Vector3& position, float range, const Terrain* terrain);
    void SetTerrain();

    Routine MainTimer();

    static void Describe(TypeInfo<OrchardFarmControl>& t);
};
