#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The nation layer's street sounds, wired in the scene data.
class SoundClipsQuelmira : public Component {
public:
    static SoundClipsQuelmira* Instance;

    // street lists
    std::vector<ClipRef> CarSpeakerMusic, Cheer;

    // cars
    ClipRef CarEngineStdIdle, CarEngineStdDrive, CarEngineIdleDeep, CarEngineIdleTailpipeDeep,
            CarHorn1xLong, CarHorn3x, CarHorn1xShortAlt, CarHorn1xMedAlt, CarHorn1xShort,
            CarBrakeSkidShort, CarBrakeSkidLong;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SoundClipsQuelmira>& t);
};
