#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Mesh.h"

// Draws a mesh with a material at its object's pose. Whether any camera sees it is known after
// each frame's rendering step, headless or not; a switched-off renderer is seen by none.
class MeshRenderer : public Component {
public:
    MeshRef Mesh{"box"};
    ::Material Material;

    bool IsVisible() const { return visible; }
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
    bool visible = false;
    int systemSlot = -1;
};
