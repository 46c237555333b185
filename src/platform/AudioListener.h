#pragma once
#include "platform/Component.h"

// Where the player hears from: put it on the camera. Without one, the main camera hears. The
// global volume and pause act on every source of the world.
class AudioListener : public Component {
public:
    static float Volume();               // 0..1, 1 until set
    static void SetVolume(float volume);
    static bool Paused();                // paused: silence, and no source moves on
    static void SetPaused(bool paused);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    int systemSlot = -1;
};
