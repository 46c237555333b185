/*
 * Enters the component in its world's RenderSystem while it is enabled and describes its fields to
 * the type system. In a world without that system, enabling and disabling do nothing.
 */
#include "platform/TextMesh.h"

#include "platform/Describe.h"
#include "platform/RenderSystem.h"
#include "platform/World.h"

void TextMesh::OnEnable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Track(*this);
}

void TextMesh::OnDisable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Untrack(*this);
}

void TextMesh::Describe(TypeInfo<TextMesh>& t) {
    t.Field("Text", &TextMesh::Text);
    t.Field("CharacterSize", &TextMesh::CharacterSize);
    t.Field("Anchor", &TextMesh::Anchor);
    t.Field("Color", &TextMesh::Color);
    t.Field("FaceCamera", &TextMesh::FaceCamera);
}

REGISTER_COMPONENT(TextMesh);
