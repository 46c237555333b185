#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class AudioClip;
class AudioSystem;

// A speaker on an object: its clip played once or looping, and one-shots over it. A 2D source
// sounds the same everywhere (voices, music, the interface); a positional one is heard from where
// it stands, at full volume within MinDistance and fading as MinDistance / distance up to
// MaxDistance. When more sources sound than the mixer takes, those of lowest priority (highest
// number) and then the quietest are culled: they keep time but are not heard. Switching the
// source off stops it. Headless runs keep the same time on the game clock.
class AudioSource : public Component {
public:
    ClipRef Clip;
    float Volume = 1.f;                  // 0..1
    float Pitch = 1.f;                   // speed and pitch together: 2 plays an octave up in half the time
    bool Loop = false;
    bool PlayOnAwake = false;            // plays Clip whenever it is switched on
    bool Positional = false;
    float MinDistance = 1.f;             // metres
    float MaxDistance = 500.f;
    int Priority = 128;                  // 0 most important .. 256 least

    void Play();                         // Clip from its start (again, if it plays)
    void PlayOneShot(const ClipRef& clip, float volumeScale = 1.f);   // over whatever plays
    void Stop();                         // the clip and every one-shot
    void Pause();
    void UnPause();
    bool IsPlaying() const;              // the clip or a one-shot sounds, not paused
    bool IsPaused() const { return paused; }
    bool IsCulled() const { return culled; }
    float PlaybackTime() const;          // seconds into the clip

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<AudioSource>& t);

private:
    friend class AudioSystem;
    struct Voice {
        std::shared_ptr<const AudioClip> Sound;
        float Time = 0.f;                // seconds into the sound
        float Scale = 1.f;               // a one-shot's volume
        bool Main = false;               // the source's Clip, not a one-shot
        bool Looping = false;
        bool Fresh = true;               // started this frame: time starts with the next
        uint32_t Backend = 0;            // the device's voice, 0 for none
    };
    void Release(Voice& v);

    std::vector<Voice> voices;           // the clip (marked Looping when Loop) and the one-shots
    bool paused = false;
    bool culled = false;
    AudioSystem* system = nullptr;       // the one that tracked it last
    int systemSlot = -1;
};
