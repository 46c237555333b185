/*
 * Takes damage off a piece's hit points and, when they run out, swaps the drawn mesh and the
 * collision mesh together, so that collisions keep matching what is seen.
 */
#include "artillery/DestructionControlSubMesh.h"

#include "platform/Describe.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"

void DestructionControlSubMesh::InflictDamageUpdateHP(float dmg) {
    HP -= dmg;
    UpdateHP();
}

void DestructionControlSubMesh::UpdateHP() {
    // Destroyed lets the swap happen only once, however often this is called.
    if (HP > 0.f || Destroyed) return;
    Destroyed = true;
    // Without a wrecked mesh the piece counts as destroyed but keeps its shape.
    if (!MeshDestroyed) return;
    if (MeshRenderer* holder = MeshFiter.Get()) holder->Mesh = MeshDestroyed;
    if (MeshCollider* shape = MeshCol.Get()) shape->SharedMesh = MeshDestroyed;
}

void DestructionControlSubMesh::Describe(TypeInfo<DestructionControlSubMesh>& t) {
    using D = DestructionControlSubMesh;
    t.Field("HP", &D::HP)
        .Field("MeshFiter", &D::MeshFiter)
        .Field("MeshDestroyed", &D::MeshDestroyed)
        .Field("MeshCol", &D::MeshCol)
        .Field("Destroyed", &D::Destroyed);
    t.Method("UpdateHP", &D::UpdateHP);
}

REGISTER_COMPONENT(DestructionControlSubMesh);
