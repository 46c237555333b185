#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TerrainData.h"
#include "platform/TerrainMesh.h"
#include "platform/World.h"

// Terrain data named in a scene: data/terrain/NAME.json, read when the scene loads.
struct TerrainDataRef {
    std::string Name;
    std::shared_ptr<const TerrainData> Loaded;
    explicit operator bool() const { return static_cast<bool>(Loaded); }
    bool operator==(const TerrainDataRef& other) const { return Name == other.Name; }
};

// A stretch of ground: its own copy of terrain data (heights, splat, detail, trees) placed with its
// lowest x and z corner at the object's position, with the settings it is drawn with and its
// neighbouring tiles. Rotation and scale of the object are not applied. Edits go through Data() and
// reach the mesh and the collider at once.
class Terrain : public Component {
public:
    TerrainDataRef Source;                    // read as the scene loads; becomes the terrain's own data at creation
    float HeightmapPixelError = 5.f;          // screen pixels the drawn ground may stray from the heights
    float DetailObjectDistance = 80.f;        // metres up to which grass and crops are drawn
    float DetailObjectDensity = 1.f;          // 0..1 of the plants drawn
    float TreeBillboardDistance = 50.f;       // metres from which trees are drawn flat
    float TreeDistance = 2000.f;              // metres up to which trees are drawn
    float BasemapDistance = 1000.f;           // metres from which the ground shows its low-detail texture
    Ref<Terrain> Left, Top, Right, Bottom;    // neighbours at -x, +z, +x and -z, for tiled ground

    // Without a Source the terrain starts as the default flat TerrainData.
    TerrainData& Data();
    const TerrainData& Data() const;
    std::shared_ptr<TerrainData> SharedData();   // for those that must outlive an edit (the collider)
    // Replaces the data: the mesh is rebuilt and the collider takes the new heights.
    void SetData(std::shared_ptr<TerrainData> data);
    TerrainMesh& Mesh();

    Vector3 Origin() const;                   // the world point of the map's corner (row 0, column 0)
    Vector2 Normalise(const Vector3& world) const;          // fractions (x, z) of the terrain's size
    float SampleHeight(const Vector3& world) const;         // metres above the origin, bilinear; clamped to the edge
    Vector3 SampleNormal(const Vector3& world) const;
    Vector3 TreeWorldPosition(const TreeInstance& tree) const;   // standing on the surface

    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Terrain>& t);

private:
    friend class TerrainCollider;
    struct ReplacedHook {
        const void* Owner;
        std::function<void()> Call;
    };
    void EnsureData() const;
    void WatchDataReplaced(const void* owner, std::function<void()> call);
    void ForgetDataReplaced(const void* owner);

    mutable std::shared_ptr<TerrainData> data;
    mutable std::unique_ptr<TerrainMesh> mesh;
    std::vector<ReplacedHook> replacedHooks;
};

// The enabled terrains of a world, for the renderer and for tools that walk every terrain.
class TerrainSystem : public EngineSystem {
public:
    const std::vector<Terrain*>& Terrains() const { return terrains; }

private:
    friend class Terrain;
    std::vector<Terrain*> terrains;
};
