#pragma once
#include "platform/Component.h"
#include "platform/Mesh.h"

class MeshCollider;
class MeshRenderer;

// A single wall or roof piece whose mesh, and collision shape with it, turn into the wreck once
// its hit points run out. What hits it is others'.
class DestructionControlSubMesh : public Component {
public:
    float HP = 40.f;
    Ref<MeshRenderer> MeshFiter;               // the piece's mesh holder
    MeshRef MeshDestroyed;                     // the wrecked mesh
    Ref<MeshCollider> MeshCol;
    bool Destroyed = false;

    void InflictDamageUpdateHP(float dmg);
    // Wrecks the piece if its hit points are already gone.
    void UpdateHP();

    static void Describe(TypeInfo<DestructionControlSubMesh>& t);
};
