#pragma once
#include "platform/Component.h"

class TextMesh;

// Keeps a 3D label facing the viewer at about the same size on the screen; an order marker also
// shows its range to the player, refreshed once a second.
class Text3dRotToCam : public Component {
public:
    bool OrderMarkerType = false;
    Ref<TextMesh> DisplayText;                 // the text on this object, found at scene start
    float RangeToPlayer = 0.f;                 // whole metres

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    Routine MainTimer();

    static void Describe(TypeInfo<Text3dRotToCam>& t);
};
