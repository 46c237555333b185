#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <nlohmann/json.hpp>

#include "platform/BulletMath.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/FieldContact.h"
#include "platform/FieldEdges.h"
#include "platform/FieldTouch.h"
#include "platform/LayerChanges.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RandomStreams.h"
#include "platform/RayField.h"
#include "platform/RayGrid.h"
#include "platform/RayShapes.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SceneLoader.h"
#include "platform/ShapeOverlap.h"
#include "platform/TerrainCollider.h"
#include "platform/TerrainData.h"
#include "platform/TriggerStayHearers.h"

namespace {

// What a Bullet object stands for, in its user index; the user pointer holds the component.
constexpr int StaticTag = 1;     // a static collider's object: Collider*
constexpr int TriggerTag = 2;    // a trigger's object: Collider*
constexpr int BodyTag = 3;       // a Rigidbody's btRigidBody: Rigidbody*

// Every solid object asks for the contact callback, which sets each new contact's friction and
// bounce from the two colliders' materials in place of Bullet's product of the objects' own.
constexpr int MaterialFlag = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

// Bullet only integrates away from sleep what moves faster than these (m/s, rad/s) for two seconds.
constexpr float SleepLinear = 0.1f, SleepAngular = 0.1f;

constexpr uint32_t Bit(int layer) { return 1u << (layer & 31); }

// The Bullet world, with the predictive contacts it makes for fast bodies in reach: a bullet
// stopped by continuous collision detection touches its target in the step it is stopped.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool IsPredictive(const btPersistentManifold* m) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == m) return true;
        return false;
    }
};

// Layers both ways, and nothing between two bodies that cannot move each other.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

// The collider behind a Bullet hit: by the child shape when the hit names one, else by the object.
Collider* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape, int part, int index) {
    if (shape && shape->getUserPointer()) return static_cast<Collider*>(shape->getUserPointer());
    const int tag = object->getUserIndex();
    if (tag == StaticTag || tag == TriggerTag) return static_cast<Collider*>(object->getUserPointer());
    if (tag != BodyTag) return nullptr;
    const btCollisionShape* own = object->getCollisionShape();
    if (!own->isCompound()) return static_cast<Collider*>(own->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(own);
    const int count = compound->getNumChildShapes();
    if (part == -1 && index >= 0 && index < count)
        return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
    // A triangle of a mesh child: the hit names the triangle, not the child.
    for (int i = 0; i < count; ++i)
        if (compound->getChildShape(i)->isConcave()) return static_cast<Collider*>(compound->getChildShape(i)->getUserPointer());
    return count > 0 ? static_cast<Collider*>(compound->getChildShape(0)->getUserPointer()) : nullptr;
}

// The collider one side of a contact belongs to: a compound's child and a mesh's or terrain's
// triangle name it through the wrapper above them. None for a body without solid colliders.
const Collider* ContactCollider(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (void* owner = w->getCollisionShape()->getUserPointer()) return static_cast<const Collider*>(owner);
    return nullptr;
}

const PhysicsMaterial& MaterialOf(const Collider* c) {
    static const PhysicsMaterial none;
    return c ? c->Material : none;
}

// A triangle of a terrain, whose shared edges are known (TerrainCollider).
bool IsTerrainTriangle(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
           w->getCollisionObject()->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// Bullet's edge correction turns a contact near a shared edge only: one well inside its triangle
// (most of a body standing on the ground) is passed by, as the correction would leave it.
bool NearAnEdge(const btCollisionObjectWrapper* triangle, const btVector3& onTriangle) {
    const auto* field = static_cast<const btHeightfieldTerrainShape*>(triangle->getCollisionObject()->getCollisionShape());
    const btTriangleInfoMap* edges = field->getTriangleInfoMap();
    if (!edges) return false;
    const auto* face = static_cast<const btTriangleShape*>(triangle->getCollisionShape());
    return !ClearOfEdges(face->m_vertices1, onTriangle, edges->m_edgeDistanceThreshold);
}

// Bullet's edge correction takes the ground as the contact's second side.
void SmoothTerrainEdge(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                       const btCollisionObjectWrapper* b, int partB, int indexB) {
    if (IsTerrainTriangle(b)) {
        if (NearAnEdge(b, point.m_localPointB)) btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
    } else if (IsTerrainTriangle(a) && NearAnEdge(a, point.m_localPointA)) {
        std::swap(point.m_localPointA, point.m_localPointB);
        std::swap(point.m_positionWorldOnA, point.m_positionWorldOnB);
        point.m_normalWorldOnB = -point.m_normalWorldOnB;
        btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
        point.m_normalWorldOnB = -point.m_normalWorldOnB;
        std::swap(point.m_localPointA, point.m_localPointB);
        std::swap(point.m_positionWorldOnA, point.m_positionWorldOnB);
    }
}

bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                      const btCollisionObjectWrapper* b, int partB, int indexB) {
    SmoothTerrainEdge(point, a, partA, indexA, b, partB, indexB);
    const PhysicsMaterial& ma = MaterialOf(ContactCollider(a));
    const PhysicsMaterial& mb = MaterialOf(ContactCollider(b));
    point.m_combinedFriction = CombinedFriction(ma, mb);
    point.m_combinedRestitution = CombinedBounciness(ma, mb);
    return true;
}

// Whether a physics world made this object. Bullet's combine callbacks are shared by every Bullet
// world in the program: another's objects keep Bullet's own rules.
bool OursObject(const btCollisionObject* o) {
    const int tag = o->getUserIndex();
    return tag == StaticTag || tag == TriggerTag || tag == BodyTag;
}

// The predictive contacts of swept bodies know only the two objects: a compound's first child speaks
// for it.
btScalar ObjectFriction(const btCollisionObject* a, const btCollisionObject* b) {
    if (!OursObject(a) || !OursObject(b)) return btManifoldResult::calculateCombinedFriction(a, b);
    return CombinedFriction(MaterialOf(ColliderOf(a, nullptr, -1, 0)), MaterialOf(ColliderOf(b, nullptr, -1, 0)));
}

btScalar ObjectBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    if (!OursObject(a) || !OursObject(b)) return btManifoldResult::calculateCombinedRestitution(a, b);
    return CombinedBounciness(MaterialOf(ColliderOf(a, nullptr, -1, 0)), MaterialOf(ColliderOf(b, nullptr, -1, 0)));
}

// Whether a point lies inside the convex shape a ray hit (a compound's child by its index).
bool StartsInside(const btCollisionObject* object, int part, int index, const btVector3& point) {
    const btCollisionShape* shape = object->getCollisionShape();
    btTransform where = object->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (part != -1 || index < 0 || index >= compound->getNumChildShapes()) return false;
        where = where * compound->getChildTransform(index);
        shape = compound->getChildShape(index);
    }
    if (!shape->isConvex()) return false;        // meshes and terrain: their back faces are not hit
    btGjkEpaSolver2::sResults results;
    return btGjkEpaSolver2::SignedDistance(point, 0.f, static_cast<const btConvexShape*>(shape), where, results) < 0.f;
}

bool QueryAccepts(const Collider* c, uint32_t mask) {
    return c && !c->IsTrigger && (mask & Bit(c->Layer())) && !c->GetObject().DestroyPending();
}

bool QueryMayHit(const btBroadphaseProxy* proxy, uint32_t mask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int tag = object->getUserIndex();
    return (tag == StaticTag || tag == BodyTag) && (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask);
}

struct RayQuery : btCollisionWorld::RayResultCallback {
    btVector3 From, To;
    float Length;
    uint32_t Mask;
    bool All;
    bool Exact = false;               // the hit in hand was solved exactly: where it starts is known
    std::vector<RaycastHit> Hits;     // every hit when All
    RaycastHit Nearest;               // else the nearest, when Found
    bool Found = false;

    RayQuery(const btVector3& from, const btVector3& to, float length, uint32_t mask, bool all)
        : From(from), To(to), Length(length), Mask(mask), All(all) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, Mask); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int part = -1, index = -1;
        if (r.m_localShapeInfo) {
            part = r.m_localShapeInfo->m_shapePart;
            index = r.m_localShapeInfo->m_triangleIndex;
        }
        Collider* c = ColliderOf(r.m_collisionObject, nullptr, part, index);
        if (!QueryAccepts(c, Mask)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.length2() > 0.f) normal.normalize();
        // Only a hit at the very start, or one met from within, can be the shape the ray starts in.
        const bool doubtful = r.m_hitFraction * Length < 0.01f || normal.dot(To - From) >= 0.f;
        if (doubtful && !Exact && StartsInside(r.m_collisionObject, part, index, From)) return m_closestHitFraction;
        RaycastHit hit;
        hit.Point = ToGlm(From.lerp(To, r.m_hitFraction));
        hit.Normal = ToGlm(normal);
        hit.Distance = r.m_hitFraction * Length;
        hit.HitCollider = c;
        hit.HitObject = &c->GetObject();
        hit.HitBody = c->AttachedRigidbody();
        m_collisionObject = r.m_collisionObject;
        if (All) {
            Hits.push_back(hit);
            return m_closestHitFraction;     // stays 1: everything along the ray
        }
        m_closestHitFraction = r.m_hitFraction;
        Nearest = hit;
        Found = true;
        return r.m_hitFraction;
    }
};

// A point into the pose's frame, as Bullet's invXform has it to the bit (the same products summed
// in the same order), but inlined where the compiler left that a call of its own.
inline btVector3 Into(const btTransform& pose, const btVector3& point) {
    return (point - pose.getOrigin()) * pose.getBasis();
}

// The broadphase's walk along a ray, as Bullet's own, but spheres, capsules and boxes met by the
// engine's exact tests in place of the convex cast.
struct RayWalk : btBroadphaseRayCallback {
    RayQuery& Query;
    btTransform FromPose, ToPose;
    // A terrain's box holds the whole ray, so it comes first near to far, yet walking its cells costs
    // by the ray's length: the nearest hit leaves the terrains to the end, to walk only as far as the
    // nearest hit found among everything else.
    static constexpr int MaxLaterFields = 16;
    const btCollisionObject* LaterFields[MaxLaterFields];
    int LaterFieldCount = 0;

    explicit RayWalk(RayQuery& query) : Query(query) {
        FromPose.setIdentity();
        FromPose.setOrigin(query.From);
        ToPose.setIdentity();
        ToPose.setOrigin(query.To);
        btVector3 dir = query.To - query.From;
        dir.normalize();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0.f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.f;
        m_lambda_max = dir.dot(query.To - query.From);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (Query.m_closestHitFraction == 0.f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!Query.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (!Query.All && shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE && LaterFieldCount < MaxLaterFields) {
            LaterFields[LaterFieldCount++] = object;
            return true;
        }
        if (shape->isCompound()) {
            Children(object, *static_cast<const btCompoundShape*>(shape));
            return true;
        }
        if (!RayShapes::Solves(*shape)) {
            btCollisionWorld::rayTestSingle(FromPose, ToPose, object, shape, object->getWorldTransform(), Query);
            return true;
        }
        const btTransform& pose = object->getWorldTransform();
        RayShapes::Hit hit;
        if (RayShapes::Cast(*shape, Into(pose, Query.From), Into(pose, Query.To), hit) &&
            hit.Fraction < Query.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult result(object, nullptr, pose.getBasis() * hit.Normal, hit.Fraction);
            Query.Exact = true;
            Query.addSingleResult(result, true);
            Query.Exact = false;
        }
        return true;
    }

    // A compound's children through Bullet's own test of each, in the order and by the boxes
    // Bullet's ray takes them, but a sphere, capsule or box the ray passes by more than that test's
    // tolerance is let off: the test would miss it too. One the ray meets is not let off for lying
    // beyond the nearest hit: the convex cast may answer a hit short of where the shape begins.
    static constexpr float ChildSlack = 0.01f;   // metres; the convex cast stops within a millimetre
    void Children(const btCollisionObject* object, const btCompoundShape& compound) {
        const btTransform& pose = object->getWorldTransform();
        struct Each : btDbvt::ICollide {
            RayWalk& Walk;
            const btCollisionObject* Object;
            const btCompoundShape& Compound;
            Each(RayWalk& walk, const btCollisionObject* object, const btCompoundShape& compound)
                : Walk(walk), Object(object), Compound(compound) {}
            void Process(const btDbvtNode* leaf) override { Walk.Child(Object, Compound, leaf->dataAsInt); }
        } each(*this, object, compound);
        if (const btDbvt* tree = compound.getDynamicAabbTree()) {
            const btVector3 from = pose.inverseTimes(FromPose).getOrigin(), to = pose.inverseTimes(ToPose).getOrigin();
            btDbvt::rayTest(tree->m_root, from, to, each);
            return;
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i) Child(object, compound, i);
    }
    void Child(const btCollisionObject* object, const btCompoundShape& compound, int i) {
        const btCollisionShape* child = compound.getChildShape(i);
        const btTransform childPose = object->getWorldTransform() * compound.getChildTransform(i);
        float enter = 0.f;
        if (!RayShapes::Within(*child, ChildSlack, Into(childPose, Query.From), Into(childPose, Query.To), enter)) return;
        const btCollisionObjectWrapper wrap(nullptr, child, object, childPose, -1, i);
        ChildResult result(i, Query);
        btCollisionWorld::rayTestSingleInternal(FromPose, ToPose, &wrap, result);
    }

    // Passes a child's hits on, naming the child.
    struct ChildResult : btCollisionWorld::RayResultCallback {
        int Index;
        RayQuery& Query;
        ChildResult(int index, RayQuery& query) : Index(index), Query(query) {
            m_closestHitFraction = query.m_closestHitFraction;
            m_flags = query.m_flags;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return Query.needsCollision(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = Index;
            if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
            const btScalar fraction = Query.addSingleResult(r, normalInWorldSpace);
            m_closestHitFraction = Query.m_closestHitFraction;
            return fraction;
        }
    };

    // Bullet's own ray against a height field, its triangles met along the whole ray as they are
    // there, but its cells walked only up to the nearest hit so far (with room for rounding): a
    // triangle in a cell the ray reaches later cannot be met nearer.
    void FieldsLast() {
        for (int i = 0; i < LaterFieldCount && Query.m_closestHitFraction > 0.f; ++i) {
            const btCollisionObject* object = LaterFields[i];
            const btTransform& pose = object->getWorldTransform();
            const btTransform toLocal = pose.inverse();
            const btVector3 from = toLocal * Query.From, to = toLocal * Query.To;
            const btScalar walk = std::min<btScalar>(1.f, Query.m_closestHitFraction * (1.f + 1e-4f) + 1e-4f);
            const auto* field = static_cast<const btHeightfieldTerrainShape*>(object->getCollisionShape());
            const btVector3 end = walk < 1.f ? from.lerp(to, walk) : to;
            // Passing above every block of cells it crosses, the ray meets no triangle of them.
            if (const RayField* tops = RayField::Of(*field); tops && tops->Over(from, end)) continue;
            FieldRay ray(from, to, Query, object, pose);
            ray.m_hitFraction = Query.m_closestHitFraction;
            field->performRaycast(&ray, from, end);
        }
    }

    struct FieldRay : btTriangleRaycastCallback {
        RayQuery& Query;
        const btCollisionObject* Object;
        const btTransform& Pose;
        FieldRay(const btVector3& from, const btVector3& to, RayQuery& query, const btCollisionObject* object,
                 const btTransform& pose)
            : btTriangleRaycastCallback(from, to, query.m_flags), Query(query), Object(object), Pose(pose) {}
        btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = part;
            info.m_triangleIndex = triangle;
            btCollisionWorld::LocalRayResult result(Object, &info, Pose.getBasis() * normal, fraction);
            return Query.addSingleResult(result, true);
        }
    };
};

// The boxes the nearest hit has still to look into, last in first out. A walk holds at most one
// more than the trees' depth, which the fixed part covers in all but lopsided trees: no ray
// allocates. No ray is cast from inside another (the walk calls no game code), but each cast has
// its own anyway.
class PendingNodes {
public:
    struct Pending {
        const btDbvtNode* Node;
        btScalar Enter;
    };
    bool empty() const { return count == 0 && spill.empty(); }
    void push_back(const Pending& p) {
        if (count < Fixed) fixed[count++] = p;
        else spill.push_back(p);
    }
    Pending pop_back() {
        if (spill.empty()) return fixed[--count];
        const Pending p = spill.back();
        spill.pop_back();
        return p;
    }

private:
    static constexpr int Fixed = 128;
    Pending fixed[Fixed];
    int count = 0;
    std::vector<Pending> spill;     // beyond the fixed part: newer than all of it
};

// A tree walk from the root costs a ray as much as a grid of a crowd costs to make, about.
constexpr int GridAfterCasts = 8;

// The nearest hit walks the broadphase's trees near to far and leaves every box that starts beyond
// the nearest hit so far: what lies inside a box cannot be met before the ray enters it. After a few
// rays in one state of the world it walks the store's grid of it instead, to the same answer. A ray
// asking for every hit walks the whole of Bullet's way.
void CastRay(btDbvtBroadphase& broadphase, RayQuery& query, RayStore* store = nullptr) {
    RayWalk walk(query);
    if (query.All) {
        broadphase.rayTest(query.From, query.To, walk);
        return;
    }
    // How far along the ray (in metres) the nearest hit so far lies, with room for rounding; only a
    // leaf's test moves it.
    auto reachNow = [&] { return query.m_closestHitFraction * walk.m_lambda_max * (1.f + 1e-5f) + 1e-5f; };
    if (store && (store->GridMade || ++store->CastsSinceChange > GridAfterCasts)) {
        if (!store->Grid) store->Grid = std::make_shared<RayGrid>();
        if (!store->GridMade) MakeGrid(broadphase, *store->Grid);
        store->GridMade = true;
        if (WalkGrid(*store->Grid, walk, query, reachNow)) walk.FieldsLast();
        return;
    }
    using Pending = PendingNodes::Pending;
    PendingNodes stack;
    btScalar reach = reachNow();
    auto enters = [&](const btDbvtNode* node, btScalar& enter) {
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        return btRayAabb2(query.From, walk.m_rayDirectionInverse, walk.m_signs, bounds, enter, 0.f, reach);
    };
    for (const btDbvt& tree : broadphase.m_sets) {
        btScalar enter = 0.f;
        if (!tree.m_root || !enters(tree.m_root, enter)) continue;
        stack.push_back({tree.m_root, enter});
        while (!stack.empty()) {
            const Pending next = stack.pop_back();
            if (next.Enter > reach) continue;              // a nearer hit came since it was put by
            if (next.Node->isleaf()) {
                if (!walk.process(static_cast<const btBroadphaseProxy*>(next.Node->data))) return;   // met at 0
                reach = reachNow();
                continue;
            }
            btScalar e0 = 0.f, e1 = 0.f;
            const bool in0 = enters(next.Node->childs[0], e0), in1 = enters(next.Node->childs[1], e1);
            // The nearer child goes on last, to come off first.
            if (in0 && in1) {
                const bool firstNearer = e0 <= e1;
                stack.push_back(firstNearer ? Pending{next.Node->childs[1], e1} : Pending{next.Node->childs[0], e0});
                stack.push_back(firstNearer ? Pending{next.Node->childs[0], e0} : Pending{next.Node->childs[1], e1});
            } else if (in0) {
                stack.push_back({next.Node->childs[0], e0});
            } else if (in1) {
                stack.push_back({next.Node->childs[1], e1});
            }
        }
    }
    walk.FieldsLast();
}

struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Self;
    uint32_t Mask;
    std::vector<Collider*> Found;

    OverlapQuery(const btCollisionObject* self, uint32_t mask) : Self(self), Mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, Mask); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                             const btCollisionObjectWrapper* w1, int p1, int i1) override {
        if (cp.getDistance() > 0.f) return 0.f;
        const bool selfFirst = w0->getCollisionObject() == Self;
        const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
        Collider* c = ColliderOf(other->getCollisionObject(), other->getCollisionShape(), selfFirst ? p1 : p0,
                                 selfFirst ? i1 : i0);
        if (QueryAccepts(c, Mask) && std::find(Found.begin(), Found.end(), c) == Found.end()) Found.push_back(c);
        return 0.f;
    }
};

// A trigger's Bullet object carries in its second user index whether its transform ever moved it.
constexpr int MovedMark = 1;
bool Moved(const btCollisionObject& o) { return o.getUserIndex2() == MovedMark; }

// Who a trigger may report: layers per the matrix, never its own body, and static against static
// only when one side has a body or both are triggers and one of them has moved.
struct TriggerFilter {
    Collider& Self;
    const btCollisionObject* SelfObject;
    Rigidbody* SelfBody;
    const PhysicsWorld& Physics;
    uint32_t Mask = Physics.Settings().Masks[Self.Layer() & 31];      // the layers the trigger meets

    bool MayTouch(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == SelfObject) return false;
        const int tag = object->getUserIndex();
        if (tag == StaticTag || tag == TriggerTag) {
            const auto* other = static_cast<const Collider*>(object->getUserPointer());
            Rigidbody* otherBody = other->AttachedRigidbody();
            // Two triggers without bodies meet once either has been moved by its transform (a rail
            // car's sensor running into a rail node); zones that stand where they were put do not.
            if (!SelfBody && !otherBody && !(tag == TriggerTag && (Moved(*SelfObject) || Moved(*object)))) return false;
            if (SelfBody && SelfBody == otherBody) return false;
            return Meets(*other);
        }
        if (tag == BodyTag) {
            if (static_cast<Rigidbody*>(object->getUserPointer()) == SelfBody) return false;
            return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & Mask) != 0;
        }
        return false;
    }
    bool Meets(const Collider& other) const { return (Mask >> (other.Layer() & 31)) & 1u; }

    Collider* Accept(Collider* other) const {
        if (other && SelfBody && other->AttachedRigidbody() == SelfBody) return nullptr;
        return AcceptPassed(other);
    }
    // Accept for a collider of an object MayTouch let through: the pass runs no game code, so every
    // collider in Bullet's world is placed, and its body is the object's, which MayTouch has
    // already told apart from the trigger's own.
    Collider* AcceptPassed(Collider* other) const {
        if (!other || other == &Self) return nullptr;
        return Meets(*other) ? other : nullptr;
    }
};

bool IsStaticField(const btCollisionObject& o) {
    return o.getUserIndex() == StaticTag && o.getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

struct TriggerQuery : btCollisionWorld::ContactResultCallback {
    TriggerFilter Filter;
    std::vector<std::pair<Collider*, Collider*>>& Out;
    bool SkipFields = false;             // static height fields are decided apart
    // The triggers this pass takes, numbered in its order in their objects' third user index (-1
    // for the rest), and a bit for each of their pairs an earlier one has found: a later trigger
    // need not find the pair again.
    std::vector<uint64_t>* Met = nullptr;
    int Triggers = 0;

    TriggerQuery(const TriggerFilter& filter, std::vector<std::pair<Collider*, Collider*>>& out) : Filter(filter), Out(out) {}
    std::size_t MetBit(int earlier, int later) const {
        return static_cast<std::size_t>(earlier) * static_cast<std::size_t>(Triggers) + static_cast<std::size_t>(later);
    }
    bool FoundBefore(const btCollisionObject& other) const {
        const int i = other.getUserIndex3(), self = Filter.SelfObject->getUserIndex3();
        if (!Met || other.getUserIndex() != TriggerTag || i < 0 || self < 0 || i >= self) return false;
        const std::size_t bit = MetBit(i, self);
        return ((*Met)[bit >> 6] >> (bit & 63)) & 1u;
    }
    // After the test of another trigger not yet taken: whether it found the pair, for that one.
    void Found(const btCollisionObject& other) {
        const int i = other.getUserIndex3(), self = Filter.SelfObject->getUserIndex3();
        if (!Met || other.getUserIndex() != TriggerTag || i < 0 || self < 0 || i <= self) return;
        if (Out.empty() || Out.back().first != &Filter.Self || Out.back().second != static_cast<Collider*>(other.getUserPointer()))
            return;
        const std::size_t bit = MetBit(self, i);
        (*Met)[bit >> 6] |= uint64_t(1) << (bit & 63);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Takes(proxy); }
    bool Takes(const btBroadphaseProxy* proxy) const {
        if (SkipFields && IsStaticField(*static_cast<const btCollisionObject*>(proxy->m_clientObject))) return false;
        return Filter.MayTouch(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                             const btCollisionObjectWrapper* w1, int p1, int i1) override {
        if (cp.getDistance() > 0.f) return 0.f;
        const bool selfFirst = w0->getCollisionObject() == Filter.SelfObject;
        const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
        Note(ColliderOf(other->getCollisionObject(), other->getCollisionShape(), selfFirst ? p1 : p0, selfFirst ? i1 : i0));
        return 0.f;
    }
    // Every collider noted belongs to an object MayTouch let through.
    void Note(Collider* touched) {
        Collider* c = Filter.AcceptPassed(touched);
        if (c && (Out.empty() || Out.back().first != &Filter.Self || Out.back().second != c)) Out.emplace_back(&Filter.Self, c);
    }
    // Whether a compound's child is worth a test: its collider is one the filter takes and not the
    // one just found (a collider's children stand together in its body's compound).
    bool Wanted(Collider* touched) const {
        Collider* c = Filter.AcceptPassed(touched);
        return c && (Out.empty() || Out.back().first != &Filter.Self || Out.back().second != c);
    }
};

// The leaves of a broadphase's two trees whose boxes meet the box, in the order its aabbTest gives
// them, visited without a call through a table for each. A walk holds at most one more node than
// the tree's depth, which the fixed part covers in all but lopsided trees.
template <typename Visit>
void LeavesMeeting(const btDbvtBroadphase& broadphase, const btVector3& low, const btVector3& high, Visit&& visit) {
    const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    constexpr int Fixed = 128;
    const btDbvtNode* fixed[Fixed];
    int count = 0;
    std::vector<const btDbvtNode*> spill;      // beyond the fixed part: newer than all of it
    auto push = [&](const btDbvtNode* n) {
        if (count < Fixed) fixed[count++] = n;
        else spill.push_back(n);
    };
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        push(tree.m_root);
        while (count > 0) {
            const btDbvtNode* n;
            if (spill.empty()) {
                n = fixed[--count];
            } else {
                n = spill.back();
                spill.pop_back();
            }
            if (!Intersect(n->volume, box)) continue;
            if (n->isinternal()) {
                push(n->childs[0]);
                push(n->childs[1]);
            } else {
                visit(static_cast<const btBroadphaseProxy*>(n->data));
            }
        }
    }
}

// The contact test's walk over what the trigger's box meets, each pair answered yes or no where the
// shapes allow and by the full test where they do not.
void TouchTest(btCollisionWorld& world, btCollisionObject& trigger, TriggerQuery& query, bool full) {
    const btCollisionShape* shape = trigger.getCollisionShape();
    if (full || !shape->isConvex()) {
        world.contactTest(&trigger, query);
        return;
    }
    struct Walk {
        btCollisionWorld& World;
        btCollisionObject& Trigger;
        const btConvexShape& Shape;
        TriggerQuery& Query;
        Walk(btCollisionWorld& w, btCollisionObject& t, const btConvexShape& s, TriggerQuery& q)
            : World(w), Trigger(t), Shape(s), Query(q) {}
        void Meet(const btBroadphaseProxy* proxy) {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other == &Trigger || !Query.Takes(proxy) || Query.FoundBefore(*other)) return;
            const bool settled = ShapeOverlap::Parts(
                Shape, Trigger.getWorldTransform(), *other,
                [&](const btCollisionShape& part) { return Query.Wanted(ColliderOf(other, &part, -1, -1)); },
                [&](const btCollisionShape& part) { Query.Note(ColliderOf(other, &part, -1, -1)); });
            if (!settled) World.contactPairTest(&Trigger, other, Query);
            Query.Found(*other);
        }
    };
    Walk walk(world, trigger, static_cast<const btConvexShape&>(*shape), query);
    btVector3 low, high;
    shape->getAabb(trigger.getWorldTransform(), low, high);
    LeavesMeeting(static_cast<const btDbvtBroadphase&>(*world.getBroadphase()), low, high,
                  [&](const btBroadphaseProxy* proxy) { walk.Meet(proxy); });
}

// A static height field as a sweep sees it: Bullet's own cast of each triangle under the path's
// box, but only of the triangles the swept shape comes within reach of, and none after a hit (one
// makes the pair). A sensor put across the map sweeps a strip of ground a kilometre long.
class SweptField : public btConcaveShape {
public:
    bool Hit = false;

    SweptField(const btCollisionShape& field, const btVector3& from, const btVector3& to, btScalar reach)
        : field(static_cast<const btConcaveShape&>(field)), from(from), to(to), reach(reach + field.getMargin()) {
        m_shapeType = CUSTOM_CONCAVE_SHAPE_TYPE;
    }
    void processAllTriangles(btTriangleCallback* callback, const btVector3& low, const btVector3& high) const override {
        struct Near : btTriangleCallback {
            const SweptField& Field;
            btTriangleCallback& Cast;
            Near(const SweptField& f, btTriangleCallback& c) : Field(f), Cast(c) {}
            void processTriangle(btVector3* t, int part, int index) override {
                if (!Field.Hit && Field.Passes(t)) Cast.processTriangle(t, part, index);
            }
        } near(*this, *callback);
        field.processAllTriangles(&near, low, high);
    }
    void getAabb(const btTransform& t, btVector3& low, btVector3& high) const override { field.getAabb(t, low, high); }
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return field.getLocalScaling(); }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "SweptField"; }
    btScalar getMargin() const override { return field.getMargin(); }

private:
    // Whether the path from its start to its end comes within reach of the triangle's box.
    bool Passes(const btVector3* t) const {
        btVector3 low = t[0], high = t[0];
        low.setMin(t[1]), low.setMin(t[2]), high.setMax(t[1]), high.setMax(t[2]);
        const btVector3 margin(reach, reach, reach);
        low -= margin;
        high += margin;
        btScalar enter = 0.f, leave = 1.f;
        for (int i = 0; i < 3; ++i) {
            const btScalar d = to[i] - from[i];
            if (d == 0.f) {
                if (from[i] < low[i] || from[i] > high[i]) return false;
                continue;
            }
            btScalar a = (low[i] - from[i]) / d, b = (high[i] - from[i]) / d;
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
            if (enter > leave) return false;
        }
        return true;
    }

    const btConcaveShape& field;
    btVector3 from, to;                  // the path of the swept shape's origin, in the field's frame
    btScalar reach;                      // how far from it the swept shape and the field's margin reach
};

// Everything a trigger passed through on its way from its last pose.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    TriggerFilter Filter;
    std::vector<std::pair<Collider*, Collider*>>& Out;

    std::size_t First;                   // where the sensor's pairs found at its pose now begin

    const btConvexShape& Shape;
    const btTransform &From, &To;
    bool Full;                           // every height field through Bullet's own sweep
    SweptField* Field = nullptr;         // the height field being swept, if one is

    SweepQuery(const TriggerFilter& filter, std::vector<std::pair<Collider*, Collider*>>& out, std::size_t first,
               const btConvexShape& shape, const btTransform& from, const btTransform& to, bool full)
        : Filter(filter), Out(out), First(first), Shape(shape), From(from), To(to), Full(full) {}
    // A static height field is swept here, through its stand-in, and Bullet is told to pass it by.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!Filter.MayTouch(proxy) || Covered(*object)) return false;
        if (Full || !IsStaticField(*object)) return true;
        const btTransform toField = object->getWorldTransform().inverse();
        btVector3 centre;
        btScalar radius;
        Shape.getBoundingSphere(centre, radius);
        SweptField field(*object->getCollisionShape(), toField * From.getOrigin(), toField * To.getOrigin(),
                         centre.length() + radius + 0.05f);
        auto& self = const_cast<SweepQuery&>(*this);
        self.Field = &field;
        btCollisionWorld::objectQuerySingle(&Shape, From, To, object, &field, object->getWorldTransform(), self, 0.f);
        self.Field = nullptr;
        return false;
    }
    // Whether each collider the object could add is refused or found already: a sensor put across
    // the map does not sweep the ground it stands on along the whole way.
    bool Covered(const btCollisionObject& o) const {
        auto known = [&](Collider* c) {
            c = Filter.Accept(c);
            return !c || std::any_of(Out.begin() + First, Out.end(), [c](const auto& pair) { return pair.second == c; });
        };
        const btCollisionShape* shape = o.getCollisionShape();
        if (o.getUserIndex() != BodyTag || !shape->isCompound()) return known(ColliderOf(&o, nullptr, -1, -1));
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (!known(static_cast<Collider*>(compound->getChildShape(i)->getUserPointer()))) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        int part = -1, index = -1;
        if (r.m_localShapeInfo) {
            part = r.m_localShapeInfo->m_shapePart;
            index = r.m_localShapeInfo->m_triangleIndex;
        }
        if (Field) Field->Hit = true;
        if (Collider* c = Filter.Accept(ColliderOf(r.m_hitCollisionObject, nullptr, part, index)))
            Out.emplace_back(&Filter.Self, c);
        return 1.f;                          // leaves the closest fraction at 1: every hit counts
    }
};

// A sphere or capsule trigger against a static height field, from the heights under it where they
// settle it: the full triangle test of a sensor reaching 85 m over the ground reads thousands of
// triangles to find what the sample under its centre shows.
FieldTouch::Answer TouchesField(const btCollisionObject& trigger, const btCollisionObject& field) {
    const auto* terrain = dynamic_cast<const TerrainCollider*>(static_cast<const Collider*>(field.getUserPointer()));
    const TerrainData* data = terrain ? terrain->ShapeData() : nullptr;
    if (!data) return FieldTouch::Answer::Unsure;
    const btCollisionShape& shape = *trigger.getCollisionShape();
    btVector3 axis(0.f, 0.f, 0.f);
    float radius = 0.f;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        radius = capsule.getRadius();
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    } else {
        return FieldTouch::Answer::Unsure;
    }
    FieldTouch::Field f;
    f.Heights = data->RawHeights();
    f.Resolution = data->HeightmapResolution();
    f.Scale = field.getCollisionShape()->getLocalScaling();
    // Bullet centres the field on the middle of its bounds: columns and rows, heights 0..1.
    const float half = 0.5f * static_cast<float>(f.Resolution - 1);
    const btVector3 corner(half * f.Scale.x(), 0.5f * f.Scale.y(), half * f.Scale.z());
    const btTransform toField = field.getWorldTransform().inverse() * trigger.getWorldTransform();
    return FieldTouch::Capsule(f, toField(-axis) + corner, toField(axis) + corner, radius);
}

// Bullet's damping takes this share of the velocity per second; drag takes drag × dt per step.
float DampingFor(float drag, float dt) {
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    const float kept = 1.f - drag * dt;
    if (kept <= 0.f) return 1.f;
    return 1.f - std::pow(kept, 1.f / dt);
}

float SmallestHalfExtent(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    return std::min({half.x(), half.y(), half.z()});
}

// Where the Bullet body stands for an object pose: its origin is the object's, moved by the centre.
btTransform BodyTransform(const Vector3& centre, const Vector3& position, const Quaternion& rotation) {
    return ToBullet(position + rotation * centre, rotation);
}

Object* RootOf(Object& o, int& depth) {
    Object* root = &o;
    depth = 0;
    while (Object* up = root->GetTransform().Parent()) {
        root = up;
        ++depth;
    }
    return root;
}

template <typename T> void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// --- data/physics.json --------------------------------------------------------------------------

// A thousand steps a second; a shorter step would stall every frame in physics.
constexpr double ShortestStep = 0.001;

int ReadLayer(const Json& j, const std::string& path) {
    int layer = -1;
    if (!ReadWholeInt(j, layer) || layer < 0 || layer > 31)
        throw DataError(path + ": \"ignoreLayerCollisions\": a layer is a whole number from 0 to 31, not " + DescribeJson(j));
    return layer;
}

} // namespace

PhysicsSettings PhysicsSettings::Read(const std::string& path) {
    PhysicsSettings s;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return s;
    const Json j = SceneLoader::ReadJsonFile(path);
    if (!j.is_object()) throw DataError(path + ": expected an object with \"gravity\", \"step\" and \"ignoreLayerCollisions\"");
    for (const auto& [key, value] : j.items()) {
        if (key == "gravity") {
            try {
                ReadFloats(value, &s.Gravity[0], 3, 3, "vector");
            } catch (const DataError&) {
                throw DataError(path + ": \"gravity\" must be three numbers [x, y, z] in m/s², not " + DescribeJson(value));
            }
        } else if (key == "step") {
            if (!value.is_number() || !(value.get<double>() >= ShortestStep && value.get<double>() <= 1.0))
                throw DataError(path + ": \"step\" must be a number of seconds from 0.001 to 1, not " + DescribeJson(value));
            s.Step = value.get<float>();
            s.StepGiven = true;
        } else if (key == "ignoreLayerCollisions") {
            if (!value.is_array())
                throw DataError(path + ": \"ignoreLayerCollisions\" must be a list of layer pairs [[a, b], ...], not " + DescribeJson(value));
            for (const auto& pair : value) {
                if (!pair.is_array() || pair.size() != 2)
                    throw DataError(path + ": \"ignoreLayerCollisions\": each entry is a pair of layers [a, b], not " + DescribeJson(pair));
                const int a = ReadLayer(pair[0], path), b = ReadLayer(pair[1], path);
                s.Masks[a] &= ~Bit(b);
                s.Masks[b] &= ~Bit(a);
            }
        } else {
            throw DataError(path + ": unknown key \"" + key + "\" (the keys are gravity, step and ignoreLayerCollisions)");
        }
    }
    return s;
}

// --- the system ---------------------------------------------------------------------------------

// Triggers live in a collision world of their own: Bullet pairs nothing with them, rays never meet
// them, and switching one on or off each step costs no walk over the main world's pairs.
struct PhysicsWorld::Bullet {
    PairFilter Filter;                   // first in, last out: the pair cache points at it
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    EngineDynamicsWorld Dynamics{&Dispatcher, &Broadphase, &Solver, &Config};
    btCollisionDispatcher TriggerDispatcher{&Config};
    btDbvtBroadphase TriggerBroadphase;
    btCollisionWorld Triggers{&TriggerDispatcher, &TriggerBroadphase, &Config};

    btCollisionWorld& WorldOf(bool trigger) { return trigger ? Triggers : static_cast<btCollisionWorld&>(Dynamics); }
};

namespace {
[[maybe_unused]] const bool physicsRegistered =
    (RegisterSystem(PhysicsWorld::Priority,
                    [](World& w) -> std::unique_ptr<EngineSystem> { return std::make_unique<PhysicsWorld>(w); }),
     true);
} // namespace

namespace {
// The last world asked for by the Physics helpers, so that a burst of rays looks it up once.
const World* lastWorld = nullptr;
PhysicsWorld* lastPhysics = nullptr;
} // namespace

PhysicsWorld* PhysicsWorld::Of(World* w) {
    if (w != lastWorld || !lastPhysics) {
        lastWorld = w;
        lastPhysics = w ? w->GetSystem<PhysicsWorld>() : nullptr;
    }
    return lastPhysics;
}

PhysicsWorld::PhysicsWorld(World& w) : world(w) {
    settings = PhysicsSettings::Read(Resources::Path("physics.json"));
    if (settings.StepGiven) world.SetFixedDeltaTime(settings.Step);
    stepLength = world.FixedDeltaTime();
}

PhysicsWorld::~PhysicsWorld() {
    if (lastPhysics == this) lastWorld = nullptr, lastPhysics = nullptr;
    // Whatever is still in (a world torn down half-made) lets go of Bullet before Bullet goes.
    for (Collider* c : colliders) {
        if (c->objectInWorld) bullet->WorldOf(c->builtTrigger).removeCollisionObject(c->object.get());
        c->object.reset();
        c->shape.reset();
        c->world = nullptr;
        c->serial = 0;
        c->body = nullptr;
        c->objectInWorld = c->pending = false;
    }
    for (Rigidbody* b : bodies) {
        if (b->inWorld) bullet->Dynamics.removeRigidBody(b->body.get());
        b->body.reset();
        b->compound.reset();
        b->attached.clear();
        b->world = nullptr;
        b->serial = 0;
        b->inWorld = false;
    }
}

void PhysicsWorld::EnsureBullet() {
    if (bullet) return;
    bullet = std::make_unique<Bullet>();
    bullet->Broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bullet->Filter);
    // The trigger pass walks the trigger world's tree itself and nothing reads its pair cache: a
    // trigger placed or moved is not paired there (a pulse's sensors reach every other trigger).
    bullet->TriggerBroadphase.m_deferedcollide = true;
    FieldContact::Register(bullet->Dispatcher);
    FieldContact::Register(bullet->TriggerDispatcher);
    bullet->Dynamics.setGravity(ToBullet(settings.Gravity));
    bullet->Dynamics.setForceUpdateAllAabbs(false);      // static colliders are updated when they move
    bullet->Dynamics.getDispatchInfo().m_useContinuous = true;
    gCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesMayTouch;
    gContactAddedCallback = &CombineMaterials;
    gCalculateCombinedFrictionCallback = &ObjectFriction;
    gCalculateCombinedRestitutionCallback = &ObjectBounciness;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesMayTouch;
}

bool PhysicsWorld::ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->world) return true;
    return ca->world->LayersCollide(ca->Layer(), cb->Layer());
}

// --- joining and leaving ------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    if (c.serial) return;
    Changed();
    c.world = this;
    c.serial = nextSerial++;
    c.listIndex = colliders.size();
    colliders.push_back(&c);
    c.shapeStale = true;
    c.pending = false;
    MarkPending(c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.serial) return;
    Changed();
    if (c.pending) EraseValue(pendingColliders, &c);
    else Detach(c);
    c.pending = false;
    c.shape.reset();                               // it may read data that goes with the collider
    Collider* last = colliders.back();
    colliders[c.listIndex] = last;
    last->listIndex = c.listIndex;
    colliders.pop_back();
    c.serial = 0;
    c.body = nullptr;
}

void PhysicsWorld::Rebuild(Collider& c) {
    if (!c.serial) return;
    Changed();
    c.shapeStale = true;
    if (c.pending) return;                         // placed with a new shape anyway
    if (c.body && !c.builtTrigger) RebuildBody(*c.body);
    else PlaceObject(c);
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.serial) return;
    Changed();
    b.world = this;
    b.serial = nextSerial++;
    b.listIndex = bodies.size();
    bodies.push_back(&b);
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(b.Mass, 1e-7f), nullptr, b.placeholder.get());
    info.m_linearSleepingThreshold = SleepLinear;
    info.m_angularSleepingThreshold = SleepAngular;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BodyTag);
    b.body->setCollisionFlags(b.body->getCollisionFlags() | MaterialFlag);
    b.applied = {};
    b.inWorld = false;
    b.dirty = false;
    MarkDirty(b);
    // Colliders below that were static or part of a body further up now move with this one.
    for (Collider* c : b.GetObject().GetComponentsInChildren<Collider>(true)) {
        if (!c->serial || c->pending || c->body == &b) continue;
        if (FindBody(*c) == &b) {
            Detach(*c);
            MarkPending(*c);
        }
    }
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (!b.serial) return;
    Changed();
    TakeOutOfWorld(b);
    EraseValue(dirtyBodies, &b);
    for (Collider* c : b.attached) {
        TakeOutOfWorld(*c);
        c->body = nullptr;
        c->childIndex = -1;
        MarkPending(*c);                           // static now, or part of a body further up
    }
    b.attached.clear();
    b.body.reset();
    b.compound.reset();
    Rigidbody* last = bodies.back();
    bodies[b.listIndex] = last;
    last->listIndex = b.listIndex;
    bodies.pop_back();
    b.serial = 0;
    b.dirty = false;
}

void PhysicsWorld::MarkPending(Collider& c) {
    if (c.pending) return;
    c.pending = true;
    pendingColliders.push_back(&c);
}

void PhysicsWorld::MarkDirty(Rigidbody& b) {
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies.push_back(&b);
}

void PhysicsWorld::TakeOutOfWorld(Rigidbody& b) {
    if (!b.inWorld) return;
    bullet->Dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const Object* o = &c.GetObject(); o; o = o->GetTransform().Parent())
        for (const auto& component : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->serial && rb->world == this) return rb;
    return nullptr;
}

void PhysicsWorld::Flush() {
    EnsureBullet();
    Changed();
    std::vector<Collider*> pending;
    pending.swap(pendingColliders);
    for (Collider* c : pending) {
        c->pending = false;
        Place(*c);
    }
    std::vector<Rigidbody*> dirty;
    dirty.swap(dirtyBodies);
    for (Rigidbody* b : dirty)
        if (b->dirty && b->serial) RebuildBody(*b);
}

void PhysicsWorld::Place(Collider& c) {
    Rigidbody* b = FindBody(c);
    c.body = b;
    c.childIndex = -1;
    c.builtParent = c.GetTransform().Parent();
    c.builtRoot = RootOf(c.GetObject(), c.builtDepth);
    c.builtTrigger = c.IsTrigger;
    c.builtLayer = c.Layer();
    if (b) b->attached.push_back(&c);
    if (c.IsTrigger || !b) {
        PlaceObject(c);
        return;
    }
    TakeOutOfWorld(*b);
    MarkDirty(*b);
}

void PhysicsWorld::TakeOutOfWorld(Collider& c) {
    if (!c.objectInWorld) return;
    bullet->WorldOf(c.builtTrigger).removeCollisionObject(c.object.get());
    c.objectInWorld = false;
}

void PhysicsWorld::Detach(Collider& c) {
    TakeOutOfWorld(c);
    if (Rigidbody* b = c.body) {
        EraseValue(b->attached, &c);
        if (!c.builtTrigger) {
            // Nothing of the body may point at the shape once it goes; the body is built again.
            TakeOutOfWorld(*b);
            b->body->setCollisionShape(b->placeholder.get());
            b->compound.reset();
            MarkDirty(*b);
        }
    }
    c.body = nullptr;
    c.childIndex = -1;
}

void PhysicsWorld::BuildShape(Collider& c) {
    c.shape.reset();
    const Vector3 scale = c.GetTransform().LossyScale();
    Collider::MadeShape made = c.MakeShape(scale);
    c.shape = std::move(made.Shape);
    c.offset = made.Offset;
    c.builtScale = scale;
    c.shapeStale = false;
    if (c.shape) c.shape->setUserPointer(&c);
}

void PhysicsWorld::PlaceObject(Collider& c) {
    TakeOutOfWorld(c);
    c.builtLayer = c.Layer();
    c.builtTrigger = c.IsTrigger;
    if (c.shapeStale) BuildShape(c);
    if (!c.shape) return;
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(c.IsTrigger ? TriggerTag : StaticTag);
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (c.IsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : MaterialFlag));
    const Transform& t = c.GetTransform();
    c.syncedPosition = t.Position();
    c.syncedRotation = t.Rotation();
    o.setWorldTransform(BodyTransform(c.offset, c.syncedPosition, c.syncedRotation));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    // A trigger's mask is empty: Bullet pairs it with nothing; the trigger pass asks for itself.
    const uint32_t mask = c.IsTrigger ? 0u : settings.Masks[c.builtLayer];
    bullet->WorldOf(c.IsTrigger).addCollisionObject(&o, static_cast<int>(Bit(c.builtLayer)), static_cast<int>(mask));
    o.forceActivationState(ISLAND_SLEEPING);    // never integrated; moved by hand
    c.objectInWorld = true;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    b.dirty = false;
    const bool wasAsleep = b.body->getActivationState() == ISLAND_SLEEPING;      // slept, or asleep on its own
    TakeOutOfWorld(b);
    btRigidBody& rb = *b.body;
    rb.setCollisionShape(b.placeholder.get());
    b.compound.reset();

    std::vector<Collider*> parts;
    for (Collider* s : b.attached) {
        if (s->builtTrigger) continue;
        if (s->shapeStale) BuildShape(*s);
        if (!s->shape) continue;
        s->childIndex = -1;
        if (!s->shape->isConvex() && !b.IsKinematic) {
            Log::ProgrammingError("the mesh collider on \"", s->GetObject().Name,
                                  "\" is not convex and cannot move with the dynamic body of \"", b.GetObject().Name,
                                  "\": make it convex or the body kinematic");
            continue;
        }
        parts.push_back(s);
    }

    const Transform& t = b.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    btCollisionShape* shape = b.placeholder.get();
    b.centre = Vector3(0.f);
    if (parts.size() == 1 && &parts[0]->GetObject() == &b.GetObject()) {
        shape = parts[0]->shape.get();
        b.centre = parts[0]->offset;            // the centre of mass sits at the shape's centre
    } else if (!parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        const Quaternion inverse = glm::inverse(rotation);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Collider& s = *parts[i];
            const Transform& st = s.GetTransform();
            s.childPosition = inverse * (st.Position() - position);
            s.childRotation = glm::normalize(inverse * st.Rotation());
            s.childIndex = static_cast<int>(i);
            b.compound->addChildShape(ToBullet(s.childPosition + s.childRotation * s.offset, s.childRotation), s.shape.get());
        }
        shape = b.compound.get();
    }
    rb.setCollisionShape(shape);
    ApplyBodySettings(b, true);
    // Small fast bodies sweep their path; Bullet does it for convex shapes only.
    if (!b.IsKinematic && shape != b.placeholder.get() && shape->isConvex()) {
        const float half = SmallestHalfExtent(*shape);
        rb.setCcdMotionThreshold(half);
        rb.setCcdSweptSphereRadius(half * 0.9f);
    } else {
        rb.setCcdMotionThreshold(0.f);
    }
    const btTransform pose = BodyTransform(b.centre, position, rotation);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    b.syncedPosition = position;
    b.syncedRotation = rotation;

    uint32_t group = 0, mask = 0;
    for (Collider* s : parts) {
        group |= Bit(s->Layer());
        mask |= settings.Masks[s->Layer() & 31];
    }
    if (!group) group = Bit(b.GetObject().Layer());      // no solid collider: it meets nothing
    bullet->Dynamics.addRigidBody(&rb, static_cast<int>(group), static_cast<int>(mask));
    b.inWorld = true;
    if (b.IsKinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
    else if (wasAsleep) rb.forceActivationState(ISLAND_SLEEPING);
    else rb.forceActivationState(ACTIVE_TAG);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b, bool force) {
    btRigidBody& rb = *b.body;
    Rigidbody::Applied& a = b.applied;
    const float mass = std::max(b.Mass, 1e-7f);
    if (force || mass != a.Mass || b.IsKinematic != a.IsKinematic || b.InertiaTensor != a.InertiaTensor) {
        if (b.IsKinematic) {
            rb.setMassProps(0.f, btVector3(0, 0, 0));
            rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            btVector3 inertia(0, 0, 0);
            const Vector3 given = b.InertiaTensor;
            if (given.x > 0.f && given.y > 0.f && given.z > 0.f) inertia = ToBullet(given);
            else rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setMassProps(mass, inertia);
        }
        rb.updateInertiaTensor();
        a.Mass = mass;
        a.IsKinematic = b.IsKinematic;
        a.InertiaTensor = b.InertiaTensor;
    }
    if (force || b.Drag != a.Drag || b.AngularDrag != a.AngularDrag || stepLength != a.Step) {
        rb.setDamping(DampingFor(b.Drag, stepLength), DampingFor(b.AngularDrag, stepLength));
        a.Drag = b.Drag;
        a.AngularDrag = b.AngularDrag;
        a.Step = stepLength;
    }
    if (force || b.Constraints != a.Constraints) {
        const int f = b.Constraints;
        rb.setLinearFactor(btVector3(f & Freeze::PositionX ? 0.f : 1.f, f & Freeze::PositionY ? 0.f : 1.f,
                                     f & Freeze::PositionZ ? 0.f : 1.f));
        rb.setAngularFactor(btVector3(f & Freeze::RotationX ? 0.f : 1.f, f & Freeze::RotationY ? 0.f : 1.f,
                                      f & Freeze::RotationZ ? 0.f : 1.f));
        // Bullet scales what pushes a body, not the speed it has: a frozen axis stops at once.
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
        a.Constraints = f;
    }
    if (force || b.UseGravity != a.UseGravity) {
        if (b.UseGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(ToBullet(settings.Gravity));
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        a.UseGravity = b.UseGravity;
    }
}

void PhysicsWorld::Teleport(Rigidbody& b, const Vector3& position, const Quaternion& rotation) {
    Changed();
    Transform& t = b.GetTransform();
    t.SetPositionAndRotation(position, rotation);
    if (!b.inWorld || b.dirty) return;             // placed where the object stands when built
    b.syncedPosition = t.Position();
    b.syncedRotation = t.Rotation();
    const btTransform pose = BodyTransform(b.centre, b.syncedPosition, b.syncedRotation);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    bullet->Dynamics.updateSingleAabb(b.body.get());
}

// --- the step -----------------------------------------------------------------------------------

// Colliders whose object was reparented, relayered or rescaled, or whose fields changed.
void PhysicsWorld::ScanColliders() {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = *colliders[i];
        if (c.pending) continue;
        const Transform& t = c.GetTransform();
        int depth = 0;
        const Object* root = RootOf(c.GetObject(), depth);
        if (t.Parent() != c.builtParent || root != c.builtRoot || depth != c.builtDepth || c.IsTrigger != c.builtTrigger) {
            // Reparented (or a parent was): it may belong to another body now.
            Detach(c);
            MarkPending(c);
            continue;
        }
        const bool reshape = t.LossyScale() != c.builtScale || c.ShapeOutOfDate();
        const bool relayer = c.Layer() != c.builtLayer;
        if (reshape) c.shapeStale = true;
        if (c.body && !c.builtTrigger) {
            Rigidbody& b = *c.body;
            if (reshape || relayer) {
                c.builtLayer = c.Layer();
                TakeOutOfWorld(b);
                MarkDirty(b);
            } else if (b.compound && c.childIndex >= 0 && &c.GetObject() != &b.GetObject() && !b.dirty) {
                // A child object moved on its body (a turning turret).
                const Transform& bt = b.GetTransform();
                const Quaternion inverse = glm::inverse(bt.Rotation());
                const Vector3 p = inverse * (t.Position() - bt.Position());
                const Quaternion q = glm::normalize(inverse * t.Rotation());
                // Rounding moves every child of a turning body a little each step; only real moves count.
                if (glm::length(p - c.childPosition) > 1e-4f || std::abs(glm::dot(q, c.childRotation)) < 1.f - 1e-7f) {
                    c.childPosition = p;
                    c.childRotation = q;
                    b.compound->updateChildTransform(c.childIndex, ToBullet(p + q * c.offset, q), true);
                    if (b.inWorld) bullet->Dynamics.updateSingleAabb(b.body.get());
                }
            }
            continue;
        }
        if (reshape || relayer) {
            PlaceObject(c);
            continue;
        }
        if (c.builtTrigger || !c.objectInWorld) continue;   // triggers are placed after the step
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (p == c.syncedPosition && q == c.syncedRotation) continue;
        c.syncedPosition = p;
        c.syncedRotation = q;
        c.object->setWorldTransform(BodyTransform(c.offset, p, q));
        bullet->Dynamics.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::ScanBodies() {
    for (Rigidbody* b : bodies)
        if (b->inWorld && b->IsKinematic != b->applied.IsKinematic) {
            TakeOutOfWorld(*b);
            MarkDirty(*b);
        }
}

// Places the body where its object stands if the object was moved since the last step: kinematic
// bodies travel there (pushing what they meet), dynamic ones are put there.
void PhysicsWorld::PushBodyPose(Rigidbody& b, bool step) {
    Transform& t = b.GetTransform();
    if (step && (b.hasMovePosition || b.hasMoveRotation)) {
        t.SetPositionAndRotation(b.hasMovePosition ? b.movePosition : t.Position(),
                                 b.hasMoveRotation ? b.moveRotation : t.Rotation());
        b.hasMovePosition = b.hasMoveRotation = false;
    }
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    if (p == b.syncedPosition && q == b.syncedRotation) return;
    b.syncedPosition = p;
    b.syncedRotation = q;
    btRigidBody& rb = *b.body;
    const btTransform pose = BodyTransform(b.centre, p, q);
    rb.setWorldTransform(pose);
    if (!b.IsKinematic || !step) rb.setInterpolationWorldTransform(pose);
    rb.activate(true);
    if (!step) bullet->Dynamics.updateSingleAabb(&rb);
}

void PhysicsWorld::ApplyForces(Rigidbody& b) {
    btRigidBody& rb = *b.body;
    const Vector3 zero(0.f);
    const bool linear = b.force != zero || b.acceleration != zero || b.impulse != zero || b.velocityChange != zero;
    const bool angular = b.torque != zero || b.angularAcceleration != zero || b.angularImpulse != zero ||
                         b.angularVelocityChange != zero;
    if (!b.IsKinematic && (linear || angular)) {
        const float mass = rb.getInvMass() > 0.f ? 1.f / rb.getInvMass() : 0.f;
        if (linear) {
            rb.applyCentralForce(ToBullet(b.force + b.acceleration * mass));
            rb.applyCentralImpulse(ToBullet(b.impulse + b.velocityChange * mass));
        }
        if (angular) {
            const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
            rb.applyTorque(ToBullet(b.torque) + inertia * ToBullet(b.angularAcceleration));
            rb.applyTorqueImpulse(ToBullet(b.angularImpulse) + inertia * ToBullet(b.angularVelocityChange));
        }
        rb.activate(true);
    }
    b.force = b.acceleration = b.impulse = b.velocityChange = zero;
    b.torque = b.angularAcceleration = b.angularImpulse = b.angularVelocityChange = zero;
}

void PhysicsWorld::PushBodies() {
    for (Rigidbody* b : bodies) {
        if (!b->inWorld) continue;
        ApplyBodySettings(*b, false);
        PushBodyPose(*b, true);
        ApplyForces(*b);
        b->velocityBeforeStep = ToGlm(b->body->getLinearVelocity());
    }
}

void PhysicsWorld::PullBodies() {
    for (Rigidbody* b : bodies) {
        if (!b->inWorld || b->IsKinematic) continue;
        const btTransform& pose = b->body->getWorldTransform();
        const Quaternion q = glm::normalize(ToGlm(pose.getRotation()));
        const Vector3 p = ToGlm(pose.getOrigin()) - q * b->centre;
        if (p == b->syncedPosition && q == b->syncedRotation) continue;
        Transform& t = b->GetTransform();
        t.SetPositionAndRotation(p, q);
        b->syncedPosition = t.Position();
        b->syncedRotation = t.Rotation();
    }
}

void PhysicsWorld::FindTriggerPairs(std::vector<std::pair<Collider*, Collider*>>& out) {
    btDiscreteDynamicsWorld& dynamics = bullet->Dynamics;
    btCollisionWorld& triggers = bullet->Triggers;
    std::vector<Collider*>& fields = scratch.Fields;
    fields.clear();
    for (Collider* c : colliders)
        if (!c->pending && !c->builtTrigger && c->objectInWorld && IsStaticField(*c->object)) fields.push_back(c);
    // Two sensors of a pulse meet from both sides: the later one passes by a pair the earlier found.
    // The bits grow as the square of the triggers: past a few thousand, each pair is found from
    // both sides, as the sort makes one of them anyway.
    constexpr int MostTriggersMet = 2048;
    int taken = 0;
    for (Collider* c : colliders) {
        if (!c->object || !c->builtTrigger) continue;
        c->object->setUserIndex3(!c->pending && c->objectInWorld ? taken++ : -1);
    }
    std::vector<uint64_t>& met = scratch.TriggersMet;
    const bool meetOnce = taken <= MostTriggersMet;
    met.assign(meetOnce ? (static_cast<std::size_t>(taken) * static_cast<std::size_t>(taken) + 63) / 64 : 0, 0);
    for (Collider* c : colliders) {
        if (c->pending || !c->builtTrigger || !c->objectInWorld) continue;
        btCollisionObject& o = *c->object;
        const Transform& t = c->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        const btTransform before = o.getWorldTransform();
        const bool moved = p != c->syncedPosition || q != c->syncedRotation;
        if (moved) {
            c->syncedPosition = p;
            c->syncedRotation = q;
            o.setWorldTransform(BodyTransform(c->offset, p, q));
            o.setUserIndex2(MovedMark);
            triggers.updateSingleAabb(&o);
        }
        const TriggerFilter filter{*c, &o, c->body, *this};
        const std::size_t first = out.size();
        TriggerQuery overlap(filter, out);
        overlap.Met = meetOnce ? &met : nullptr;
        overlap.Triggers = taken;
        const int kind = c->shape->getShapeType();
        overlap.SkipFields = !fullTriggerTest && !fields.empty() && (kind == SPHERE_SHAPE_PROXYTYPE || kind == CAPSULE_SHAPE_PROXYTYPE);
        TouchTest(dynamics, o, overlap, fullTriggerTest);
        TouchTest(triggers, o, overlap, fullTriggerTest);
        for (Collider* field : fields) {
            if (!overlap.SkipFields) break;
            btCollisionObject& fo = *field->object;
            if (!filter.MayTouch(fo.getBroadphaseHandle()) || !filter.Accept(field)) continue;
            const FieldTouch::Answer answer = TouchesField(o, fo);
            if (answer == FieldTouch::Answer::Touching) out.emplace_back(c, field);
            else if (answer == FieldTouch::Answer::Unsure) dynamics.contactPairTest(&o, &fo, overlap);
        }
        // Moved further than its own size in one step: what it passed through counts too.
        if (moved && c->shape->isConvex()) {
            const btTransform& now = o.getWorldTransform();
            if ((now.getOrigin() - before.getOrigin()).length() > SmallestHalfExtent(*c->shape)) {
                const auto* convex = static_cast<const btConvexShape*>(c->shape.get());
                SweepQuery sweep(filter, out, first, *convex, before, now, fullTriggerTest);
                dynamics.convexSweepTest(convex, before, now, sweep);
                triggers.convexSweepTest(convex, before, now, sweep);
            }
        }
    }
}

void PhysicsWorld::FindContacts(std::vector<RawContact>& out) {
    btCollisionDispatcher& dispatcher = bullet->Dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const bool predictive = bullet->Dynamics.IsPredictive(m);
        int touching = -1;
        for (int k = 0; k < points && touching < 0; ++k)
            if (predictive || m->getContactPoint(k).getDistance() < ContactOffset) touching = k;
        if (touching < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(touching);
        Collider* a = ColliderOf(m->getBody0(), nullptr, pt.m_partId0, pt.m_index0);
        Collider* b = ColliderOf(m->getBody1(), nullptr, pt.m_partId1, pt.m_index1);
        if (!a || !b || a == b || a->IsTrigger || b->IsTrigger) continue;
        out.push_back({a, b, m, true});
    }
}

PhysicsWorld::PairRecord PhysicsWorld::Record(Collider& a, Collider& b) const {
    Collider* lo = a.serial < b.serial ? &a : &b;
    Collider* hi = lo == &a ? &b : &a;
    PairRecord r;
    r.Key = (static_cast<uint64_t>(lo->serial) << 32) | hi->serial;
    r.A = lo->SelfHandle();
    r.B = hi->SelfHandle();
    return r;
}

inline Collider* PhysicsWorld::Live(Handle h, uint32_t serial) const {
    auto* component = static_cast<Component*>(Handles::Resolve(h));
    if (!component) return nullptr;
    auto* c = static_cast<Collider*>(component);
    if (c->serial != serial || c->world != this || c->GetObject().DestroyPending()) return nullptr;
    return c;
}

namespace {

// Pair records in the order of their keys (records of one key are the same pair, so any sort gives
// the same list). A sensor pulse over a hundred vehicles makes a hundred thousand pairs; their
// serials are small, so the two fit end to end in a few bits (the higher in as many bits as the
// largest needs, which keeps the order), with the record's place below them in one word: those
// words are sorted a digit of up to 12 bits at a time from the lowest, digits alike in every key
// passed over, and the records gathered in their order.
template <typename Record>
void SortByKey(std::vector<Record>& records, std::vector<Record>& spare, std::vector<uint64_t>& words,
               std::vector<uint64_t>& wordsSpare, std::vector<uint32_t>& start) {
    auto bySort = [&] {
        std::sort(records.begin(), records.end(), [](const Record& x, const Record& y) { return x.Key < y.Key; });
    };
    if (records.size() < 256) return bySort();
    uint64_t some = 0, every = ~uint64_t(0);
    for (const Record& r : records) {
        some |= r.Key;
        every &= r.Key;
    }
    const int highBits = std::bit_width(static_cast<uint32_t>(some));
    auto packed = [highBits](uint64_t key) { return (key >> 32 << highBits) | static_cast<uint32_t>(key); };
    const uint64_t differing = packed(some) & ~packed(every);
    if (differing == 0) return;
    const int lowest = std::countr_zero(differing), span = std::bit_width(differing) - lowest;
    const int placeBits = std::bit_width(records.size() - 1);
    if (span + placeBits > 64) return bySort();
    constexpr int Widest = 12;
    const int passes = (span + Widest - 1) / Widest, width = (span + passes - 1) / passes;
    const uint64_t digit = (uint64_t(1) << width) - 1;
    const std::size_t count = records.size();
    if (words.size() < count) {                  // grown only: a pulse's step then sets nothing to zero
        words.resize(count);
        wordsSpare.resize(count);
    }
    // Each digit's counts are taken while the words are moved by the one before.
    start.assign(std::size_t(2) << width, 0);
    uint32_t* counts = start.data();
    uint32_t* nextCounts = counts + (std::size_t(1) << width);
    for (std::size_t i = 0; i < count; ++i) {
        const uint64_t key = (packed(records[i].Key) >> lowest) & ((uint64_t(1) << span) - 1);
        words[i] = key << placeBits | i;
        ++counts[key & digit];
    }
    for (int p = 0; p < passes; ++p) {
        uint32_t at = 0;
        for (uint64_t d = 0; d <= digit; ++d) at += std::exchange(counts[d], at);
        const int shift = placeBits + p * width;
        if (p + 1 < passes) {
            for (std::size_t i = 0; i < count; ++i) {
                const uint64_t w = words[i];
                wordsSpare[counts[(w >> shift) & digit]++] = w;
                ++nextCounts[(w >> (shift + width)) & digit];
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) wordsSpare[counts[(words[i] >> shift) & digit]++] = words[i];
        }
        words.swap(wordsSpare);
        std::swap(counts, nextCounts);
        std::fill(nextCounts, nextCounts + digit + 1, 0u);
    }
    const uint64_t place = (uint64_t(1) << placeBits) - 1;
    if (spare.size() < count) spare.resize(count);
    for (std::size_t i = 0; i < count; ++i) spare[i] = records[words[i] & place];
    records.swap(spare);
    records.resize(count);
}

Collision MakeCollision(Collider& own, Collider& other, const btPersistentManifold* m, bool ownIsBody0) {
    Collision c;
    c.Own = &own;
    c.Other = &other;
    const float side = ownIsBody0 ? 1.f : -1.f;
    for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ContactPoint p;
        p.Point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        p.Normal = ToGlm(pt.m_normalWorldOnB * side);
        p.Separation = pt.getDistance();
        c.Contacts.push_back(p);
        c.Impulse += p.Normal * pt.getAppliedImpulse();
    }
    return c;
}

} // namespace

void PhysicsWorld::PhysicsStep(float dt) {
    if (colliders.empty() && bodies.empty() && triggerPairs.empty() && contactPairs.empty()) return;
    stepLength = dt;
    EnsureBullet();
    Changed();
    ScanColliders();
    ScanBodies();
    Flush();
    PushBodies();
    bullet->Dynamics.stepSimulation(dt, 0, dt);
    PullBodies();

    // What touches now, as sorted pair lists.
    // The lists live from step to step, so that a step allocates nothing once they have grown.
    auto& rawTriggers = scratch.RawTriggers;
    rawTriggers.clear();
    FindTriggerPairs(rawTriggers);
    auto& triggersNow = scratch.TriggersNow;
    triggersNow.clear();
    for (auto& [a, b] : rawTriggers) triggersNow.push_back(Record(*a, *b));
    auto sameKey = [](const PairRecord& x, const PairRecord& y) { return x.Key == y.Key; };
    SortByKey(triggersNow, scratch.TriggersSorting, scratch.SortWords, scratch.SortWordsSpare, scratch.SortCounts);
    triggersNow.erase(std::unique(triggersNow.begin(), triggersNow.end(), sameKey), triggersNow.end());

    auto& rawContacts = scratch.RawContacts;
    rawContacts.clear();
    FindContacts(rawContacts);
    auto& contactsNow = scratch.ContactsNow;     // record, index into rawContacts
    contactsNow.clear();
    for (std::size_t i = 0; i < rawContacts.size(); ++i) contactsNow.emplace_back(Record(*rawContacts[i].A, *rawContacts[i].B), i);
    std::sort(contactsNow.begin(), contactsNow.end(), [](const auto& x, const auto& y) {
        return x.first.Key < y.first.Key || (x.first.Key == y.first.Key && x.second < y.second);
    });
    contactsNow.erase(std::unique(contactsNow.begin(), contactsNow.end(),
                                  [](const auto& x, const auto& y) { return x.first.Key == y.first.Key; }),
                      contactsNow.end());

    // The differences with the last step become events, made whole before any handler runs.
    auto& triggerEvents = scratch.TriggerEvents;
    triggerEvents.clear();
    {
        std::size_t i = 0, j = 0;
        while (i < triggersNow.size() || j < triggerPairs.size()) {
            if (j == triggerPairs.size() || (i < triggersNow.size() && triggersNow[i].Key < triggerPairs[j].Key)) {
                triggerEvents.push_back({0, triggersNow[i++]});
            } else if (i == triggersNow.size() || triggerPairs[j].Key < triggersNow[i].Key) {
                if (Live(triggerPairs[j])) triggerEvents.push_back({2, triggerPairs[j]});
                ++j;
            } else {
                triggerEvents.push_back({1, triggersNow[i]});
                ++i;
                ++j;
            }
        }
    }
    auto& contactEvents = scratch.ContactEvents;
    contactEvents.clear();
    {
        std::size_t i = 0, j = 0;
        while (i < contactsNow.size() || j < contactPairs.size()) {
            if (j == contactPairs.size() || (i < contactsNow.size() && contactsNow[i].first.Key < contactPairs[j].Key)) {
                const RawContact& raw = rawContacts[contactsNow[i].second];
                ContactEvent e{true, contactsNow[i].first, MakeCollision(*raw.A, *raw.B, raw.Manifold, true),
                               MakeCollision(*raw.B, *raw.A, raw.Manifold, false)};
                const Vector3 va = raw.A->body ? raw.A->body->velocityBeforeStep : Vector3(0.f);
                const Vector3 vb = raw.B->body ? raw.B->body->velocityBeforeStep : Vector3(0.f);
                e.ForA.RelativeVelocity = vb - va;
                e.ForB.RelativeVelocity = va - vb;
                contactEvents.push_back(std::move(e));
                ++i;
            } else if (i == contactsNow.size() || contactPairs[j].Key < contactsNow[i].first.Key) {
                if (Live(contactPairs[j])) {
                    Collider* a = Live(contactPairs[j].A, contactPairs[j].SerialA());
                    Collider* b = Live(contactPairs[j].B, contactPairs[j].SerialB());
                    ContactEvent e{false, contactPairs[j], {}, {}};
                    e.ForA.Own = e.ForB.Other = a;
                    e.ForA.Other = e.ForB.Own = b;
                    contactEvents.push_back(std::move(e));
                }
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
    }
    triggerPairs.swap(triggersNow);
    contactPairs.clear();
    for (const auto& [record, index] : contactsNow) contactPairs.push_back(record);

    Changed();          // rays cast from inside the handlers see the bodies where this step left them
    // Taken out while the handlers run, in case one of them steps the world again.
    std::vector<TriggerEvent> triggersToCall;
    std::vector<ContactEvent> contactsToCall;
    triggersToCall.swap(triggerEvents);
    contactsToCall.swap(contactEvents);
    Dispatch(triggersToCall, contactsToCall);
    scratch.TriggerEvents.swap(triggersToCall);
    scratch.ContactEvents.swap(contactsToCall);
}

namespace {
// The events, a bit each, as bodiesHeard keeps them.
constexpr uint8_t HearsTriggerEnter = 1, HearsTriggerStay = 2, HearsTriggerExit = 4, HearsCollisionEnter = 8,
                  HearsCollisionExit = 16;

uint8_t KindsHeard(const Object& o) {
    uint8_t kinds = 0;
    for (const auto& c : o.Components()) {
        const TypeData& t = c->Type();
        kinds |= (t.HasTriggerEnter ? HearsTriggerEnter : 0) | (t.HasTriggerStay ? HearsTriggerStay : 0) |
                 (t.HasTriggerExit ? HearsTriggerExit : 0) | (t.HasCollisionEnter ? HearsCollisionEnter : 0) |
                 (t.HasCollisionExit ? HearsCollisionExit : 0);
    }
    return kinds;
}
} // namespace

// A sensor's pulse names the child colliders of a hundred vehicles, each reporting to its body's
// object, which hears nothing of it: that object's components are walked once a dispatch, not at
// each event. Nothing is freed while callbacks run (objects go at the end of the frame), and
// components are only added while an object lives, so the same place and count give the same answer.
inline uint8_t PhysicsWorld::BodyHears(const Object& o) {
    const auto at = reinterpret_cast<std::uintptr_t>(&o);
    BodyHearing& e = bodiesHeard[(at >> 4 ^ at >> 14) & (bodiesHeard.size() - 1)];
    const auto count = static_cast<uint32_t>(o.Components().size());
    if (e.Of == &o && e.Count == count) return e.Kinds;
    e = {&o, count, KindsHeard(o)};
    return e.Kinds;
}

// Calls a handler on every live component of the receiver's object whose class listens, and of
// its body's object when the receiver is a child collider, while the pair still stands. Only a
// handler can end the pair, so it is looked at again only after one has run, and only before the
// next handler: a body's object that hears nothing needs no look. True when one ran.
// An object's components share one random scope: the scope names whose stream draws, and they all
// draw from their object's.
template <typename Hears, typename Call>
bool PhysicsWorld::Deliver(Collider& receiver, const PairRecord& pair, uint8_t kind, Hears&& hears, Call&& call) {
    bool called = false, standing = true;
    auto each = [&](Object& o) {
        // Not those a handler adds; an object's components are taken off only with the object.
        const auto& list = o.Components();
        const std::size_t count = list.size();
        std::optional<RandomStreams::Scope> scope;
        for (std::size_t i = 0; standing && i < count; ++i) {
            Component& c = *list[i];
            if (!hears(c) || !c.IsActiveAndEnabled()) continue;
            if (called && !Live(pair)) {
                standing = false;
                return;
            }
            if (!scope) scope.emplace(o);
            call(c);
            called = true;
        }
    };
    Object& own = receiver.GetObject();
    each(own);
    if (!standing) return true;
    if (Rigidbody* b = receiver.body; b && &b->GetObject() != &own && (BodyHears(b->GetObject()) & kind))
        each(b->GetObject());
    return called;
}

// What a run of events' lower collider hears, worked out once a run: a pulse's events come in
// runs of one vehicle part (the lower serial) met by every sensor, and the part hears nothing of
// them. The same collider on the same body, with as many components on both objects, hears the same.
uint8_t PhysicsWorld::RunHearing::Kinds(const Collider& c) {
    const Object& own = c.GetObject();
    const Rigidbody* body = c.body;
    const Object* bodyObject = body && &body->GetObject() != &own ? &body->GetObject() : nullptr;
    const std::size_t ownCount = own.Components().size(), bodyCount = bodyObject ? bodyObject->Components().size() : 0;
    if (Of == &c && Body == body && OwnCount == ownCount && BodyCount == bodyCount) return Heard;
    Of = &c;
    Body = body;
    OwnCount = ownCount;
    BodyCount = bodyCount;
    Heard = KindsHeard(own) | (bodyObject ? KindsHeard(*bodyObject) : 0);
    return Heard;
}

void PhysicsWorld::Dispatch(std::vector<TriggerEvent>& triggers, std::vector<ContactEvent>& contacts) {
    // Most pairs stand for many steps, and most classes hear no contact at all: each event goes
    // only to the classes that override its callback.
    bodiesHeard.fill({});
    lowerHeard = {};                            // an object freed since may have left its place to another
    for (const TriggerEvent& e : triggers) {
        // Asked at each stay: a handler before it may have made the first component that hears one.
        if (e.Kind == 1 && TriggerStayHearers::Count() == 0) continue;
        Collider* a = Live(e.Pair.A, e.Pair.SerialA());
        Collider* b = Live(e.Pair.B, e.Pair.SerialB());
        if (!a || !b) continue;
        void (Component::*handler)(Collider&) = e.Kind == 0   ? &Component::OnTriggerEnter
                                                : e.Kind == 1 ? &Component::OnTriggerStay
                                                              : &Component::OnTriggerExit;
        bool TypeData::*listens = e.Kind == 0   ? &TypeData::HasTriggerEnter
                                  : e.Kind == 1 ? &TypeData::HasTriggerStay
                                                : &TypeData::HasTriggerExit;
        const uint8_t kind = e.Kind == 0 ? HearsTriggerEnter : e.Kind == 1 ? HearsTriggerStay : HearsTriggerExit;
        auto hears = [listens](const Component& c) { return c.Type().*listens; };
        const bool heardA = (lowerHeard.Kinds(*a) & kind) &&
                            Deliver(*a, e.Pair, kind, hears, [&](Component& c) { (c.*handler)(*b); });
        if (heardA && !Live(e.Pair)) continue;
        Deliver(*b, e.Pair, kind, hears, [&](Component& c) { (c.*handler)(*a); });
    }
    for (ContactEvent& e : contacts) {
        Collider* a = Live(e.Pair.A, e.Pair.SerialA());
        Collider* b = Live(e.Pair.B, e.Pair.SerialB());
        if (!a || !b) continue;
        // The records were made in pair order; the events name A and B the same way.
        if (e.ForA.Own != a) std::swap(e.ForA, e.ForB);
        void (Component::*handler)(const Collision&) = e.Enter ? &Component::OnCollisionEnter : &Component::OnCollisionExit;
        bool TypeData::*listens = e.Enter ? &TypeData::HasCollisionEnter : &TypeData::HasCollisionExit;
        const uint8_t kind = e.Enter ? HearsCollisionEnter : HearsCollisionExit;
        auto hears = [listens](const Component& c) { return c.Type().*listens; };
        const bool heardA = Deliver(*a, e.Pair, kind, hears, [&](Component& c) { (c.*handler)(e.ForA); });
        if (heardA && !Live(e.Pair)) continue;
        Deliver(*b, e.Pair, kind, hears, [&](Component& c) { (c.*handler)(e.ForB); });
    }
}

// --- settings -----------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    settings.Gravity = gravity;
    if (!bullet) return;
    bullet->Dynamics.setGravity(ToBullet(gravity));
    for (Rigidbody* b : bodies)
        if (b->body && b->UseGravity && !b->IsKinematic) b->body->setGravity(ToBullet(gravity));
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::ProgrammingError("layers ", a, " and ", b, ": a layer is from 0 to 31");
        return;
    }
    if (LayersCollide(a, b) == collide) return;
    Changed();
    if (collide) {
        settings.Masks[a] |= Bit(b);
        settings.Masks[b] |= Bit(a);
    } else {
        settings.Masks[a] &= ~Bit(b);
        settings.Masks[b] &= ~Bit(a);
    }
    if (!bullet) return;
    // Bullet keeps its filters in the broadphase: everything goes in again with the new ones.
    for (Collider* c : colliders)
        if (c->objectInWorld && !c->builtTrigger) PlaceObject(*c);
    for (Rigidbody* b : bodies)
        if (b->inWorld) {
            TakeOutOfWorld(*b);
            MarkDirty(*b);
        }
}

// --- queries ------------------------------------------------------------------------------------

namespace {

// How far along the ray the world's contents reach; the rest of an endless ray meets nothing.
float ReachInside(const btVector3& lo, const btVector3& hi, const btVector3& origin, const btVector3& dir) {
    float enter = 0.f, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(dir[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.f;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / dir[axis];
        float t1 = (hi[axis] - origin[axis]) / dir[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1.f;
    }
    return leave;
}

} // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit) {
    Prepare();
    if (!bullet || !(glm::dot(direction, direction) > 0.f) || !(maxDistance > 0.f)) return false;
    if (raysLayerChanges != LayerChanges::Count()) {
        Changed();
        raysLayerChanges = LayerChanges::Count();
    }
    // A stored hit counts while its collider may still be hit (not since destroyed or relayered).
    const RayStore::Ray ray(origin, direction, maxDistance, layerMask);
    if (const RayStore::Answer* known = rays.Find(ray);
        known && (!known->Hit || QueryAccepts(known->Where.HitCollider, layerMask))) {
        if (known->Hit && hit) *hit = known->Where;
        return known->Hit;
    }
    RayStore::Answer answer;
    answer.Hit = CastNearest(origin, direction, maxDistance, layerMask, answer.Where);
    rays.Keep(ray, answer);
    if (answer.Hit && hit) *hit = answer.Where;
    return answer.Hit;
}

bool PhysicsWorld::CastNearest(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                               RaycastHit& hit) {
    const btVector3 from = ToBullet(origin);
    const btVector3 dir = ToBullet(glm::normalize(direction));
    btVector3 lo, hi;
    bullet->Broadphase.getBroadphaseAabb(lo, hi);
    const float reach = ReachInside(lo, hi, from, dir);
    if (reach < 0.f) return false;
    const float length = std::min(maxDistance, reach + 1.f);
    RayQuery query(from, from + dir * length, length, layerMask, false);
    CastRay(bullet->Broadphase, query, &rays);
    if (!query.Found) return false;
    hit = query.Nearest;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask) {
    Prepare();
    if (!bullet || !(glm::dot(direction, direction) > 0.f) || !(maxDistance > 0.f)) return {};
    const btVector3 from = ToBullet(origin);
    const btVector3 dir = ToBullet(glm::normalize(direction));
    btVector3 lo, hi;
    bullet->Broadphase.getBroadphaseAabb(lo, hi);
    const float reach = ReachInside(lo, hi, from, dir);
    if (reach < 0.f) return {};
    const float length = std::min(maxDistance, reach + 1.f);
    RayQuery query(from, from + dir * length, length, layerMask, true);
    CastRay(bullet->Broadphase, query);
    std::sort(query.Hits.begin(), query.Hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return std::move(query.Hits);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask) {
    Prepare();
    if (!bullet || !(radius > 0.f)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    OverlapQuery query(&probe, layerMask);
    bullet->Dynamics.contactTest(&probe, query);
    return std::move(query.Found);
}

void PhysicsWorld::SyncTransforms() {
    Changed();
    if (!bullet && pendingColliders.empty() && dirtyBodies.empty()) return;
    EnsureBullet();
    ScanColliders();
    ScanBodies();
    Flush();
    for (Rigidbody* b : bodies)
        if (b->inWorld) PushBodyPose(*b, false);
}
