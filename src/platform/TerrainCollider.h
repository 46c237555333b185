#pragma once
#include <memory>

#include "platform/Collider.h"
#include "platform/Ref.h"
#include "platform/TerrainData.h"

class Terrain;
class btHeightfieldTerrainShape;
struct btTriangleInfoMap;

// The ground of the Terrain on the same object in the physics world: a Bullet height field that
// reads the terrain's heights where they lie (no copy; it keeps the data alive while it reads it).
// A height edit is felt by the next ray or step: the collider is placed again, which drops the
// contact points bodies kept with the old ground, and bodies resting over the edit are woken. The
// object's rotation and scale are not applied, as for the terrain. The field and its table of edges
// are made when the collider joins the world or its terrain is given new data, at load, so the
// first step or ray in play does not stop to work them out.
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
    std::unique_ptr<btHeightfieldTerrainShape> FieldOver(const TerrainData& over,
                                                         std::unique_ptr<btTriangleInfoMap>& newEdges) const;
    void MakeReady();
    void DropReady();

    // The field made ahead for the collider's next placing, with its new table of edges if it
    // needed one; given up if its data's heights change before then.
    struct ReadyField : TerrainDataListener {
        std::shared_ptr<TerrainData> Data;
        std::unique_ptr<btHeightfieldTerrainShape> Shape;
        std::unique_ptr<btTriangleInfoMap> Edges;
        bool Stale = false;
        void HeightsChanged(int, int, int, int) override { Stale = true; }
        void Reshaped() override { Stale = true; }
    };
    std::unique_ptr<ReadyField> ready;
    int shapesMade = 0;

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
