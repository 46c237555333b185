#include "platform/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"

void TerrainCollider::Describe(TypeInfo<TerrainCollider>& t) { DescribeCollider(t); }

REGISTER_COMPONENT(TerrainCollider);

TerrainCollider::TerrainCollider() = default;

TerrainCollider::~TerrainCollider() {
    if (Terrain* t = watched.Get()) t->ForgetDataReplaced(this);
    if (data) data->RemoveListener(this);
}

Terrain* TerrainCollider::GetTerrain() const { return GetComponent<Terrain>(); }

void TerrainCollider::OnEnable() {
    if (Terrain* t = GetTerrain(); t && watched != t) {
        // A terrain given new data needs a new shape over it at once.
        t->WatchDataReplaced(this, [this] { RebuildShape(); });
        watched = Ref<Terrain>(t);
    }
    Collider::OnEnable();
}

void TerrainCollider::OnDisable() {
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

Collider::MadeShape TerrainCollider::MakeShape(const Vector3& /*lossyScale*/) {
    Terrain* terrain = GetTerrain();
    if (!terrain) {
        Log::ProgrammingError("TerrainCollider on \"", GetObject().Name, "\": the object has no Terrain");
        Bind(nullptr);
        return {};
    }
    Bind(terrain->SharedData());
    const int res = data->HeightmapResolution();
    // Heights are normalised 0..1 and stay in that range, so the field's bounds never change.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(res, res, data->RawHeights(), 0.f, 1.f, 1, false);
    const Vector2 spacing = data->SampleSpacing();
    const Vector3 size = data->Size();
    shape->setLocalScaling(btVector3(spacing.x, size.y, spacing.y));
    // Rays walk the field's chunks by their height ranges, not every cell under their box; the
    // ranges are read now, and a height edit builds the shape again.
    shape->buildAccelerator();
    // A body sliding across level ground meets the triangles' shared edges at every sample; without
    // their angles each crossing gives a contact normal tilted across the diagonal, a sideways push
    // that bounces and steers whatever rolls or slides over the field.
    auto newEdges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), newEdges.get());
    shape->setTriangleInfoMap(newEdges.get());
    edges = std::move(newEdges);
    // Bullet centres the field on the middle of its bounds, half way up the 0..1 range included.
    return {std::move(shape), size * 0.5f};
}

void TerrainCollider::Reshaped() { RebuildShape(); }

void TerrainCollider::HeightsChanged(int x, int y, int width, int height) {
    if (!InWorld() || width <= 0 || height <= 0) return;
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
