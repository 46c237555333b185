#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;

// Plays the tune of the player's side on the one music source and remembers the side last played
// across runs ("LastFaction"). Also keeps the nation layer's single car-radio slot: the road traffic
// takes it, and the timer frees it once that car's music has ended or the car has gone.
class MusicManager : public Component {
public:
    static MusicManager* Instance;

    Ref<AudioSource> MusicAudioSource;
    ClipRef SakkijarvenPolka;                  // the Finnish side's tune
    ClipRef SovietAnthemInstrumental;          // the Soviet side's tune
    bool FinnishMusicPlaying = false;          // the tune started last
    bool SovietMusicPlaying = false;
    bool CarSpeakerMusicPlaying = false;       // a car radio holds the slot
    Ref<AudioSource> CarMusicAudioSource;      // that car's speaker

    void OnCreate() override;
    void OnDestroy() override;

    void FinnishFactionMusic();
    void SovietFactionMusic();

    Routine MusicTimer();
    Routine VolumeFadeDown();

    static void Describe(TypeInfo<MusicManager>& t);
};
