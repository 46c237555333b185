#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"

// Text standing in the world: a name over a soldier's head, a range marker. It turns to face each
// camera that draws it, or, with FaceCamera off, lies in its object's x-y plane, read from -z.
// Lines break at '\n'.
class TextMesh : public Component {
public:
    std::string Text;
    float CharacterSize = 0.5f;          // height of a line, metres
    int Anchor = 4;                      // 0..8: upper left, upper centre, upper right, middle left, ...
    ::Color Color;
    bool FaceCamera = true;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<TextMesh>& t);

private:
    friend class RenderSystem;
    int systemSlot = -1;
};
