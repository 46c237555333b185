#pragma once
#include "platform/Component.h"

class TextMesh;

// A ship's name over its hull, or the range an order marker shows to the player: it faces the
// camera about the vertical and grows with its distance from the camera, refreshed once a second.
// Order markers keep the small scale, names the large one.
class Text3dRotToCamNaval : public Component {
public:
    bool OrderMarkerType = false;              // shows the range to the player
    float RangeToPlayer = 0.f;                 // whole metres
    bool OrderMarker = false;                  // the small scale
    Ref<TextMesh> DisplayText;                 // the text on this object, taken at the start

    void OnEnable() override;
    void OnStart() override;

    void SetRangeToPlayer();
    void UpdateRotationScale();
    Routine MainTimer();

    static void Describe(TypeInfo<Text3dRotToCamNaval>& t);
};
