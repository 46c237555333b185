#pragma once
#include "platform/Component.h"

class AudioSource;
struct ClipRef;

// The player of non-positional sounds: three interchangeable 2D sources for everything (at most
// three overlap; a fourth is dropped, never cutting one off) and one source for bugle calls, where
// the newest call always wins.
class SoundSources2D : public Component {
public:
    static SoundSources2D* Instance;

    Ref<AudioSource> Source1, Source2, Source3;    // tried in this order
    Ref<AudioSource> BugleCallSource;
    Ref<AudioSource> WindSource;                   // the weather's wind loop; never used here

    void OnCreate() override;
    void OnDestroy() override;

    void PlaySound(const ClipRef& clip, float volume, float pitch);
    void PlayBugleSound(const ClipRef& clip, float volume, float pitch);

    static void Describe(TypeInfo<SoundSources2D>& t);
};
