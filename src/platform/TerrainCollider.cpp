#include "platform/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <utility>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "platform/Describe.h"
#include "platform/FieldEdges.h"
#include "platform/Log.h"
#include "platform/RayField.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"

void TerrainCollider::Describe(TypeInfo<TerrainCollider>& t) { DescribeCollider(t); }

REGISTER_COMPONENT(TerrainCollider);

namespace {

int TriangleKey(int part, int index) { return (part << (31 - MAX_NUM_PARTS_IN_BITS)) | index; }

// The triangles a field offers within a box: their middles, in the field's own frame, and the keys
// its edge map knows them by.
struct TriangleList : btTriangleCallback {
    std::vector<std::pair<btVector3, int>> Found;
    void processTriangle(btVector3* t, int part, int index) override {
        Found.emplace_back((t[0] + t[1] + t[2]) / btScalar(3), TriangleKey(part, index));
    }
};

// A triangle's place by its middle: the two of a cell lie a third of a cell apart.
std::pair<long, long> Place(const btVector3& middle, const Vector2& spacing) {
    return {std::lround(middle.x() * 6.f / spacing.x), std::lround(middle.z() * 6.f / spacing.y)};
}

} // namespace

TerrainCollider::TerrainCollider() = default;

TerrainCollider::~TerrainCollider() {
    if (Terrain* t = watched.Get()) t->ForgetDataReplaced(this);
    if (data) data->RemoveListener(this);
    DropReady();
}

Terrain* TerrainCollider::GetTerrain() const { return GetComponent<Terrain>(); }

void TerrainCollider::OnEnable() {
    if (Terrain* t = GetTerrain(); t && watched != t) {
        // A terrain given new data needs a new shape over it at once; one still waiting to be
        // placed has it made ready.
        t->WatchDataReplaced(this, [this] {
            const int made = shapesMade;
            RebuildShape();
            if (shapesMade == made) MakeReady();
        });
        watched = Ref<Terrain>(t);
    }
    Collider::OnEnable();
    MakeReady();
}

void TerrainCollider::OnDisable() {
    DropReady();
    Collider::OnDisable();
    if (Terrain* t = watched.Get()) t->ForgetDataReplaced(this);
    watched = nullptr;
    Bind(nullptr);
}

void TerrainCollider::Bind(std::shared_ptr<TerrainData> newData) {
    if (newData == data) return;
    if (data) data->RemoveListener(this);
    data = std::move(newData);
    if (data) data->AddListener(this);
}

// The field over the data, with the table of edges kept when it was worked out for the same data
// at the same resolution, else with a new one in newEdges.
std::unique_ptr<btHeightfieldTerrainShape> TerrainCollider::FieldOver(const TerrainData& over,
                                                                     std::unique_ptr<btTriangleInfoMap>& newEdges) const {
    const int res = over.HeightmapResolution();
    // Heights are normalised 0..1 and stay in that range, so the field's bounds never change.
    auto shape = std::make_unique<RayField>(res, res, over.RawHeights(), 0.f, 1.f, 1, false);
    const Vector2 spacing = over.SampleSpacing();
    const Vector3 size = over.Size();
    shape->setLocalScaling(btVector3(spacing.x, size.y, spacing.y));
    // Rays walk the field's chunks by their height ranges, not every cell under their box; the
    // ranges are read now, and a height edit builds the shape again.
    shape->buildAccelerator();
    shape->FindTops();
    // A body sliding across level ground meets the triangles' shared edges at every sample; without
    // their angles each crossing gives a contact normal tilted across the diagonal, a sideways push
    // that bounces and steers whatever rolls or slides over the field.
    if (edges && !edgesInvalid && edgesOf == &over && edgesResolution == res) {
        shape->setTriangleInfoMap(edges.get());
    } else {
        newEdges = std::make_unique<btTriangleInfoMap>();
        GenerateFieldEdges(res, res, over.RawHeights(), 0.f, 1.f, spacing.x, size.y, spacing.y, *newEdges);
        shape->setTriangleInfoMap(newEdges.get());
    }
    return shape;
}

// Only while the collider waits to be placed (it has joined the world, and no shape of it is there).
void TerrainCollider::MakeReady() {
    DropReady();
    Terrain* terrain = GetTerrain();
    if (!terrain || !InWorld()) return;
    auto made = std::make_unique<ReadyField>();
    made->Data = terrain->SharedData();
    made->Shape = FieldOver(*made->Data, made->Edges);
    made->Data->AddListener(made.get());
    ready = std::move(made);
}

void TerrainCollider::DropReady() {
    if (!ready) return;
    ready->Data->RemoveListener(ready.get());
    ready.reset();
}

Collider::MadeShape TerrainCollider::MakeShape(const Vector3& /*lossyScale*/) {
    ++shapesMade;
    Terrain* terrain = GetTerrain();
    if (!terrain) {
        Log::ProgrammingError("TerrainCollider on \"", GetObject().Name, "\": the object has no Terrain");
        DropReady();
        Bind(nullptr);
        return {};
    }
    std::unique_ptr<btHeightfieldTerrainShape> shape;
    std::unique_ptr<btTriangleInfoMap> newEdges;
    if (ready && !ready->Stale && ready->Data == terrain->SharedData()) {
        shape = std::move(ready->Shape);
        newEdges = std::move(ready->Edges);
    }
    DropReady();
    Bind(terrain->SharedData());
    if (!shape) shape = FieldOver(*data, newEdges);
    if (newEdges) {
        edges = std::move(newEdges);
        edgesOf = data.get();
        edgesResolution = data->HeightmapResolution();
        edgesInvalid = false;
    }
    // Bullet centres the field on the middle of its bounds, half way up the 0..1 range included.
    return {std::move(shape), data->Size() * 0.5f};
}

// The edges of the edited cells and of those next to them are worked out on a copy of the heights
// around the edit, wide enough that each has all its neighbours there, and set in the field's map
// under the field's own keys, matched by where each triangle lies.
void TerrainCollider::UpdateEdges(int x, int y, int width, int height) {
    if (!edges || edgesInvalid || edgesOf != data.get() || edgesResolution != data->HeightmapResolution()) return;
    const int res = edgesResolution;
    constexpr int Margin = 3;
    const int x0 = std::max(0, x - Margin), y0 = std::max(0, y - Margin);
    const int x1 = std::min(res - 1, x + width - 1 + Margin), y1 = std::min(res - 1, y + height - 1 + Margin);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w < 2 || h < 2) return;
    const float* raw = data->RawHeights();
    std::vector<float> block(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) block[static_cast<std::size_t>(r) * w + c] = raw[static_cast<std::size_t>(y0 + r) * res + x0 + c];
    const Vector2 spacing = data->SampleSpacing();
    const Vector3 size = data->Size();
    const btVector3 scaling(spacing.x, size.y, spacing.y);
    btHeightfieldTerrainShape piece(w, h, block.data(), 0.f, 1.f, 1, false);
    piece.setLocalScaling(scaling);
    btTriangleInfoMap pieceEdges;
    GenerateFieldEdges(w, h, block.data(), 0.f, 1.f, spacing.x, size.y, spacing.y, pieceEdges);
    // Each field is centred on its own middle.
    const btVector3 offset((static_cast<float>(x0) + static_cast<float>(w - 1) * 0.5f) * spacing.x - size.x * 0.5f, 0.f,
                           (static_cast<float>(y0) + static_cast<float>(h - 1) * 0.5f) * spacing.y - size.z * 0.5f);
    TriangleList inPiece;
    btVector3 low, high;
    piece.getAabb(btTransform::getIdentity(), low, high);
    piece.processAllTriangles(&inPiece, low, high);
    std::map<std::pair<long, long>, int> pieceKeys;
    for (const auto& [middle, key] : inPiece.Found) pieceKeys[Place(middle + offset, spacing)] = key;

    // The edited cells and one round them, whose edges with them changed.
    btHeightfieldTerrainShape whole(res, res, raw, 0.f, 1.f, 1, false);
    whole.setLocalScaling(scaling);
    const btVector3 from(static_cast<float>(x - 1) * spacing.x - size.x * 0.5f, -size.y, static_cast<float>(y - 1) * spacing.y - size.z * 0.5f);
    const btVector3 to(static_cast<float>(x + width) * spacing.x - size.x * 0.5f, size.y,
                       static_cast<float>(y + height) * spacing.y - size.z * 0.5f);
    TriangleList inWhole;
    whole.processAllTriangles(&inWhole, from, to);
    for (const auto& [middle, key] : inWhole.Found) {
        if (middle.x() < from.x() || middle.x() > to.x() || middle.z() < from.z() || middle.z() > to.z()) continue;
        const auto found = pieceKeys.find(Place(middle, spacing));
        const btTriangleInfo* info = found == pieceKeys.end() ? nullptr : pieceEdges.find(found->second);
        if (info) edges->insert(key, *info);
        else edges->remove(key);
    }
}

void TerrainCollider::Reshaped() {
    edgesInvalid = true;
    RebuildShape();
}

void TerrainCollider::HeightsChanged(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (!InWorld()) {
        edgesInvalid = true;                  // worked out afresh with the next shape
        return;
    }
    UpdateEdges(x, y, width, height);
    // The field reads the new heights already, but Bullet keeps the contact points of bodies that
    // rested on the old ground: placing the collider again drops them.
    RebuildShape();
    // Wake the bodies asleep on the edited ground, found by where they stand: within a few metres
    // of the block across and no higher than a few metres over its highest new point.
    constexpr float Reach = 5.f;
    float high = data->GetHeight(x, y);
    for (int r = y; r < y + height; ++r)
        for (int c = x; c < x + width; ++c) high = std::max(high, data->GetHeight(c, r));
    const Vector2 spacing = data->SampleSpacing();
    const Vector3 origin = GetTransform().Position();
    const Vector3 low = origin + Vector3(static_cast<float>(x) * spacing.x - Reach, -Reach, static_cast<float>(y) * spacing.y - Reach);
    const Vector3 top = origin + Vector3(static_cast<float>(x + width - 1) * spacing.x + Reach, high + Reach,
                                         static_cast<float>(y + height - 1) * spacing.y + Reach);
    for (Object* o : GetObject().GetWorld().Objects()) {
        Rigidbody* body = o->GetComponent<Rigidbody>();
        if (!body || !body->IsSleeping()) continue;
        const Vector3 p = o->GetTransform().Position();
        if (p.x >= low.x && p.x <= top.x && p.y >= low.y && p.y <= top.y && p.z >= low.z && p.z <= top.z) body->WakeUp();
    }
}
