#pragma once
#include <memory>

#include "platform/Collider.h"
#include "platform/Ref.h"
#include "platform/TerrainData.h"

class Terrain;
struct btTriangleInfoMap;

// The ground of the Terrain on the same object in the physics world: a Bullet height field that
// reads the terrain's heights where they lie (no copy; it keeps the data alive while it reads it).
// A height edit is felt by the next ray or step: the collider is placed again, which drops the
// contact points bodies kept with the old ground, and bodies resting over the edit are woken. The
// object's rotation and scale are not applied, as for the terrain.
class TerrainCollider : public Collider, private TerrainDataListener {
public:
    TerrainCollider();
    ~TerrainCollider() override;

    Terrain* GetTerrain() const;
    const TerrainData* ShapeData() const { return data.get(); }   // what the current shape reads

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<TerrainCollider>& t);

protected:
    MadeShape MakeShape(const Vector3& lossyScale) override;

private:
    void HeightsChanged(int x, int y, int width, int height) override;
    void Reshaped() override;
    void Bind(std::shared_ptr<TerrainData> newData);
    void UpdateEdges(int x, int y, int width, int height);

    std::shared_ptr<TerrainData> data;        // what the current shape reads
    // The shared edges of the current shape, so that contacts sliding over them keep the face's
    // normal instead of catching on the edge.
    std::unique_ptr<btTriangleInfoMap> edges;
    // Working them out for the whole field takes as long as a hundred height edits, so an edit works
    // them out again for its own cells only.
    const TerrainData* edgesOf = nullptr;     // the data and resolution they were worked out for
    int edgesResolution = 0;
    bool edgesInvalid = true;                 // the data was reshaped: work them out again
    Ref<Terrain> watched;                     // whose data replacements rebuild the shape
};
