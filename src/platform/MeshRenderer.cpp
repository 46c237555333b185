/*
 * Finds the mesh to draw and answers where it lies in the world and whether it is seen. The named
 * mesh is looked up on demand and kept until the name changes, unless SetMesh has supplied one.
 * OnEnable and OnDisable enter and remove the renderer in the world's RenderSystem, whose step
 * count tells IsVisible when its stored answer is stale.
 */
#include "platform/MeshRenderer.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/RenderSystem.h"
#include "platform/World.h"

const ::Mesh* MeshRenderer::CurrentMesh() {
    if (!meshFromCode && (!resolved || meshName != Mesh.Name)) {
        meshName = Mesh.Name;
        // Set before the lookup, so a name that fails is reported once and not on each call.
        resolved = true;
        mesh = nullptr;
        try {
            mesh = Mesh.Name.empty() ? nullptr : ::Mesh::Named(Mesh.Name);
        } catch (const DataError& e) {
            Log::Write(e.what());
        }
        if (!mesh && !Mesh.Name.empty())
            Log::ProgrammingError("MeshRenderer on \"", GetObject().Name, "\": no mesh \"", Mesh.Name, "\"");
    }
    return mesh.get();
}

void MeshRenderer::SetMesh(std::shared_ptr<const ::Mesh> m) {
    mesh = std::move(m);
    meshFromCode = true;
}

Bounds MeshRenderer::WorldBounds() {
    const ::Mesh* m = CurrentMesh();
    // Without a mesh the box shrinks to a point at the object's position.
    if (!m) return {GetTransform().Position(), GetTransform().Position()};
    return m->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

bool MeshRenderer::IsVisible() const {
    if (systemSlot < 0 || !system || system->RenderingSteps() == trackedAt) return false;
    // Sees runs at most once per rendering step; further calls in that step reuse the stored
    // answer.
    if (seenAt != system->RenderingSteps()) {
        // Resolving the mesh and the pose only fills caches, so the answer stays a const query.
        visible = system->Sees(const_cast<MeshRenderer&>(*this));
        seenAt = system->RenderingSteps();
    }
    return visible;
}

void MeshRenderer::OnEnable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Track(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Untrack(*this);
}

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
    t.Field("Mesh", &MeshRenderer::Mesh);
    t.Field("Material", &MeshRenderer::Material);
}

REGISTER_COMPONENT(MeshRenderer);
