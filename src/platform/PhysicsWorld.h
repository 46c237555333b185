#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Collider.h"
#include "platform/MathTypes.h"
#include "platform/Physics.h"
#include "platform/RayStore.h"
#include "platform/Ref.h"
#include "platform/World.h"

class btCollisionObject;
class btCollisionShape;
class btPersistentManifold;
class Rigidbody;

// data/physics.json: gravity, the step length and the layer collision matrix. A missing file means
// the defaults; a bad one is a DataError naming the file and the key.
struct PhysicsSettings {
    Vector3 Gravity{0.f, -9.81f, 0.f};
    float Step = 0.02f;
    bool StepGiven = false;
    std::array<uint32_t, 32> Masks;     // per layer: the layers it collides with
    PhysicsSettings() { Masks.fill(0xFFFFFFFFu); }
    static PhysicsSettings Read(const std::string& path);
};

// The physics engine system (priority 100): owns the Bullet world, keeps it in step with the
// objects' transforms, steps it, and calls the trigger and contact callbacks afterwards.
// Each step: changed colliders are rebuilt, kinematic bodies and moved static colliders are placed
// where their objects stand, forces are applied, Bullet steps, dynamic bodies write their poses
// back, triggers test what they overlap (and what they swept through if they moved far), and the
// callbacks run on a list made beforehand, so handlers may change anything.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int Priority = 100;
    static constexpr float ContactOffset = 0.01f;    // contact points closer than this touch

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    static PhysicsWorld* Of(World* world);      // nullptr without a world

    void PhysicsStep(float dt) override;

    const PhysicsSettings& Settings() const { return settings; }
    Vector3 Gravity() const { return settings.Gravity; }
    void SetGravity(const Vector3& gravity);
    bool LayersCollide(int a, int b) const { return (settings.Masks[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       uint32_t layerMask);
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask);
    void SyncTransforms();

    // Colliders and bodies join in OnEnable and leave in OnDisable.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Rebuild(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Teleport(Rigidbody& b, const Vector3& position, const Quaternion& rotation);

    // Every trigger pair through Bullet's full contact test, in place of the yes-or-no answers: the
    // reference those answers are checked against.
    void AnswerTriggersInFull(bool full) { fullTriggerTest = full; }

private:
    struct Bullet;
    struct PairRecord {
        uint64_t Key = 0;                  // the two serials, lower first
        Handle A, B;                       // the colliders, lower serial first
        uint32_t SerialA() const { return static_cast<uint32_t>(Key >> 32); }
        uint32_t SerialB() const { return static_cast<uint32_t>(Key); }
    };
    struct RawContact {
        Collider* A;
        Collider* B;
        btPersistentManifold* Manifold;
        bool AIsBody0;
    };
    struct TriggerEvent {
        int Kind;                          // 0 enter, 1 stay, 2 exit
        PairRecord Pair;
    };
    struct ContactEvent {
        bool Enter;
        PairRecord Pair;
        Collision ForA, ForB;
    };

    static bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);

    bool CastNearest(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                     RaycastHit& hit);
    void EnsureBullet();
    void Changed() { rays.Clear(); }       // what rays meet may differ from now on
    void Flush();
    void Prepare() {
        if (!pendingColliders.empty() || !dirtyBodies.empty()) Flush();
    }
    void Place(Collider& c);
    void PlaceObject(Collider& c);
    void Detach(Collider& c);
    void BuildShape(Collider& c);
    void RebuildBody(Rigidbody& b);
    void TakeOutOfWorld(Rigidbody& b);
    void TakeOutOfWorld(Collider& c);
    void MarkPending(Collider& c);
    void MarkDirty(Rigidbody& b);
    Rigidbody* FindBody(const Collider& c) const;
    void ApplyBodySettings(Rigidbody& b, bool force);
    void ApplyForces(Rigidbody& b);
    void PushBodyPose(Rigidbody& b, bool step);
    void ScanColliders();
    void ScanBodies();
    void PushBodies();
    void PullBodies();
    void FindTriggerPairs(std::vector<std::pair<Collider*, Collider*>>& out);
    void FindContacts(std::vector<RawContact>& out);
    PairRecord Record(Collider& a, Collider& b) const;
    Collider* Live(Handle h, uint32_t serial) const;
    bool Live(const PairRecord& p) const { return Live(p.A, p.SerialA()) && Live(p.B, p.SerialB()); }
    void Dispatch(std::vector<TriggerEvent>& triggers, std::vector<ContactEvent>& contacts);
    template <typename Hears, typename Call>
    bool Deliver(Collider& receiver, const PairRecord& pair, uint8_t kind, Hears&& hears, Call&& call);

    World& world;
    PhysicsSettings settings;
    std::unique_ptr<Bullet> bullet;        // made when the first collider or body joins
    std::vector<Collider*> colliders;      // every collider in the world, placed or pending
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<PairRecord> triggerPairs, contactPairs;   // the last step's, sorted by key
    struct Scratch {                       // a step's working lists, kept for their room
        std::vector<Collider*> Fields;
        std::vector<uint64_t> TriggersMet;                       // the pairs the trigger pass has found
        std::vector<std::pair<Collider*, Collider*>> RawTriggers;
        std::vector<PairRecord> TriggersNow, TriggersSorting;   // the second for the pairs' sort
        std::vector<uint64_t> SortWords, SortWordsSpare;         // and the words it sorts by
        std::vector<uint32_t> SortCounts;                        // and their digits' counts
        std::vector<RawContact> RawContacts;
        std::vector<std::pair<PairRecord, std::size_t>> ContactsNow;
        std::vector<TriggerEvent> TriggerEvents;
        std::vector<ContactEvent> ContactEvents;
    } scratch;
    bool fullTriggerTest = false;
    uint32_t nextSerial = 1;
    float stepLength = 0.02f;
    // Per body's object, by its place, for one dispatch: the events (a bit each) its components'
    // classes hear, with the count of components they were worked out from.
    struct BodyHearing {
        const Object* Of = nullptr;
        uint32_t Count = 0;
        uint8_t Kinds = 0;
    };
    std::array<BodyHearing, 1024> bodiesHeard{};
    uint8_t BodyHears(const Object& o);
    // The events (a bit each) the last lower collider of a dispatch's trigger events hears, with
    // what they were worked out from.
    struct RunHearing {
        const Collider* Of = nullptr;
        const Rigidbody* Body = nullptr;
        std::size_t OwnCount = 0, BodyCount = 0;
        uint8_t Heard = 0;
        uint8_t Kinds(const Collider& c);
    } lowerHeard;
    RayStore rays;                         // this step's ray answers
    uint64_t raysLayerChanges = 0;         // the objects' layer changes the answers were made with
};
