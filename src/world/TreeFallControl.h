#pragma once
#include "platform/Component.h"

class Rigidbody;
class CapsuleCollider;

// A felled tree: falls under physics for 3 s, then lies still with its collider off, and is
// cleared away once the player is more than 100 m from it (first looked at 60 s after it fell,
// then every 20 s). What felled it is the crater manager's.
class TreeFallControl : public Component {
public:
    Ref<Rigidbody> TreeRigidbody;
    Ref<CapsuleCollider> TreeCapsuleCollider;

    void OnStart() override;

    void TreeStatic();
    void SelfDestruct();

    static void Describe(TypeInfo<TreeFallControl>& t);
};
