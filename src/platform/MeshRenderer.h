#pragma once
#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Mesh.h"

// Draws a mesh with a material at its object's pose. Whether any camera sees it is known after
// each frame's rendering step, headless or not, by that step's cameras; a switched-off renderer,
// or one switched on since the last step, is seen by none.
class RenderSystem;

class MeshRenderer : public Component {
public:
    MeshRef Mesh{"box"};
    ::Material Material;

    bool IsVisible() const;
    // The mesh drawn: the named one, or one set from code (which the name no longer governs).
    const ::Mesh* CurrentMesh();
    void SetMesh(std::shared_ptr<const ::Mesh> mesh);
    Bounds WorldBounds();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<MeshRenderer>& t);

private:
    friend class RenderSystem;
    std::shared_ptr<const ::Mesh> mesh;
    std::string meshName;                // the name mesh was resolved from
    bool resolved = false;
    bool meshFromCode = false;
    RenderSystem* system = nullptr;      // the one tracking it, while systemSlot >= 0
    std::uint64_t trackedAt = 0;         // its rendering steps when this was switched on
    mutable std::uint64_t seenAt = ~std::uint64_t(0);   // the step `visible` was worked out for
    mutable bool visible = false;
    int systemSlot = -1;
};
