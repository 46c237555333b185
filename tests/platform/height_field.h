#pragma once
// A small height field for the contact tests, and two collision worlds asking about the same pair:
// one with Bullet's dispatcher as it comes, one with the field contacts registered.
#include <algorithm>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/FieldContact.h"

namespace heightfield {

constexpr int Samples = 9;
constexpr float Spacing = 2.f, Rise = 20.f;

// 16 x 16 m about the origin: level at 2 m for x < 0, then climbing 1 m a 2 m column (27°).
inline std::vector<float> Heights() {
    std::vector<float> h(Samples * Samples);
    for (int row = 0; row < Samples; ++row)
        for (int col = 0; col < Samples; ++col) h[row * Samples + col] = (2.f + 1.f * std::max(0, col - 4)) / Rise;
    return h;
}

inline float GroundAt(float x) { return 2.f + std::max(0.f, x) / 2.f; }

struct Field {
    std::vector<float> Raw = Heights();
    btHeightfieldTerrainShape Shape{Samples, Samples, Raw.data(), 0.f, 1.f, 1, false};
    btCollisionObject Object;
    Field() {
        Shape.setLocalScaling(btVector3(Spacing, Rise, Spacing));
        Object.setCollisionShape(&Shape);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(0.f, Rise / 2.f, 0.f));    // the field's bounds centred, as placed in play
        Object.setWorldTransform(pose);
    }
};

// A point of a contact query as a step's manifold would take it, seen from the field: Bullet's query
// also answers points beyond the pair's contact breaking threshold, which the step drops.
struct FieldPoint {
    btVector3 OnField, Normal;       // the normal from the field to the shape
    float Depth;
    int Part, Triangle;              // the field's triangle
    int Child;                       // the shape's compound child (-1 for a shape of its own)
};

struct Collect : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Field;
    float Reach;
    std::vector<FieldPoint> Found;
    Collect(const btCollisionObject* field, float reach) : Field(field), Reach(reach) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                             const btCollisionObjectWrapper*, int p1, int i1) override {
        if (cp.getDistance() > Reach) return 0.f;
        const bool fieldFirst = w0->getCollisionObject() == Field;
        Found.push_back({fieldFirst ? cp.m_positionWorldOnA : cp.m_positionWorldOnB, fieldFirst ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB,
                         cp.getDistance(), fieldFirst ? p0 : p1, fieldFirst ? i0 : i1, fieldFirst ? i1 : i0});
        return 0.f;
    }
};

struct Worlds {
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Reference{&Config}, Exact{&Config};
    btDbvtBroadphase BroadA, BroadB;
    btCollisionWorld ReferenceWorld{&Reference, &BroadA, &Config}, ExactWorld{&Exact, &BroadB, &Config};
    Worlds() { FieldContact::Register(Exact); }
};

} // namespace heightfield
