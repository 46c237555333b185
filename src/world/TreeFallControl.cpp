/*
 * Runs a felled tree's last stage on two timers set at its start: one freezes it, the other keeps
 * checking the player's distance until the tree may go. The names given to Invoke are those
 * registered in Describe.
 */
#include "world/TreeFallControl.h"

#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

void TreeFallControl::OnStart() {
    Invoke("TreeStatic", 3.f);
    Invoke("SelfDestruct", 60.f);
}

void TreeFallControl::TreeStatic() {
    // Frozen before the collider goes, since a body still falling would sink through the ground
    // without one.
    if (Rigidbody* body = TreeRigidbody.Get()) body->IsKinematic = true;
    if (CapsuleCollider* collider = TreeCapsuleCollider.Get()) collider->SetEnabled(false);
}

void TreeFallControl::SelfDestruct() {
    const PlayerMotor* player = PlayerMotor::Instance;
    if (player) {
        const Vector3 d = player->GetTransform().Position() - GetTransform().Position();
        // Compares squares: 60 m by 80 m gives exactly 10000, which still keeps the tree.
        if (glm::dot(d, d) > 10000.f) {
            Destroy(&GetObject());
            return;
        }
    }
    // Also reached when there is no player, so the tree then stays.
    Invoke("SelfDestruct", 20.f);
}

void TreeFallControl::Describe(TypeInfo<TreeFallControl>& t) {
    t.Field("TreeRigidbody", &TreeFallControl::TreeRigidbody)
        .Field("TreeCapsuleCollider", &TreeFallControl::TreeCapsuleCollider)
        .Method("TreeStatic", &TreeFallControl::TreeStatic)
        .Method("SelfDestruct", &TreeFallControl::SelfDestruct);
}

REGISTER_COMPONENT(TreeFallControl);
