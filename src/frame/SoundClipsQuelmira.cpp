/*
 * Publishes the street sounds through a static Instance between OnCreate and OnDestroy, and names
 * the clip fields for the scene data.
 */
#include "frame/SoundClipsQuelmira.h"

#include "platform/Describe.h"

SoundClipsQuelmira* SoundClipsQuelmira::Instance = nullptr;

void SoundClipsQuelmira::OnCreate() { Instance = this; }

void SoundClipsQuelmira::OnDestroy() {
    // An object that has already been replaced by a newer one must not wipe the newer one's
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void SoundClipsQuelmira::Describe(TypeInfo<SoundClipsQuelmira>& t) {
    // The first two entries are lists and the others single clips; Field takes both. A member
    // without an entry here is not named to the component system.
    t.Field("CarSpeakerMusic", &SoundClipsQuelmira::CarSpeakerMusic)
        .Field("Cheer", &SoundClipsQuelmira::Cheer)
        .Field("CarEngineStdIdle", &SoundClipsQuelmira::CarEngineStdIdle)
        .Field("CarEngineStdDrive", &SoundClipsQuelmira::CarEngineStdDrive)
        .Field("CarEngineIdleDeep", &SoundClipsQuelmira::CarEngineIdleDeep)
        .Field("CarEngineIdleTailpipeDeep", &SoundClipsQuelmira::CarEngineIdleTailpipeDeep)
        .Field("CarHorn1xLong", &SoundClipsQuelmira::CarHorn1xLong)
        .Field("CarHorn3x", &SoundClipsQuelmira::CarHorn3x)
        .Field("CarHorn1xShortAlt", &SoundClipsQuelmira::CarHorn1xShortAlt)
        .Field("CarHorn1xMedAlt", &SoundClipsQuelmira::CarHorn1xMedAlt)
        .Field("CarHorn1xShort", &SoundClipsQuelmira::CarHorn1xShort)
        .Field("CarBrakeSkidShort", &SoundClipsQuelmira::CarBrakeSkidShort)
        .Field("CarBrakeSkidLong", &SoundClipsQuelmira::CarBrakeSkidLong);
}

REGISTER_COMPONENT(SoundClipsQuelmira);
