/*
 * Starts one of two tunes on a shared audio source and stores the choice, so that the next
 * creation resumes with the same side. Both faction methods set the pair of flags and then go
 * through PlayTune, which saves first and plays second. The two routines keep their own clocks:
 * one watches the car's speaker and the other lowers the music volume.
 */
#include "frame/MusicManager.h"

#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"

MusicManager* MusicManager::Instance = nullptr;

namespace {

// The side is written through at once: nothing else flushes the store before the user quits.
void PlayTune(AudioSource* source, const ClipRef& tune, int lastFaction) {
    Prefs::SetInt("LastFaction", lastFaction);
    Prefs::Save();
    // By now the side is already stored, so a missing source costs the sound but not the
    // remembered side.
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    source->Clip = tune;
    source->Play();
}

} // namespace

void MusicManager::OnCreate() {
    Instance = this;
    GetObject().KeepAcrossLoads();
    // Only a stored 1 picks the Finnish tune. Any other value picks the Soviet one, which PlayTune
    // then stores as 2.
    if (Prefs::GetInt("LastFaction") == 1) FinnishFactionMusic();
    else SovietFactionMusic();
}

void MusicManager::OnDestroy() {
    // A newer instance may have taken the pointer already, and clearing it then would cut that one
    // off.
    if (Instance == this) Instance = nullptr;
}

void MusicManager::FinnishFactionMusic() {
    FinnishMusicPlaying = true;
    SovietMusicPlaying = false;
    PlayTune(MusicAudioSource.Get(), SakkijarvenPolka, 1);
}

void MusicManager::SovietFactionMusic() {
    SovietMusicPlaying = true;
    FinnishMusicPlaying = false;
    PlayTune(MusicAudioSource.Get(), SovietAnthemInstrumental, 2);
}

// A car that has gone, or whose music has ended, leaves the radio slot to the next car.
Routine MusicManager::MusicTimer() {
    for (;;) {
        co_await Wait(5.f);
        const AudioSource* speaker = CarMusicAudioSource.Get();
        // The check runs every five seconds, so the slot can stay taken for up to that long after
        // the music ends.
        if (speaker && speaker->IsPlaying()) continue;
        CarSpeakerMusicPlaying = false;
        CarMusicAudioSource = nullptr;
    }
}

Routine MusicManager::VolumeFadeDown() {
    for (;;) {
        co_await Wait(0.5f);
        AudioSource* source = MusicAudioSource.Get();
        if (!source) co_return;
        // Each half second takes off a tenth of what is left: from 1.0 the volume goes to 0.9,
        // 0.81 and so on, and drops below 0.001 after 66 steps, about 33 seconds.
        source->Volume *= 0.9f;
        if (source->Volume >= 0.001f) continue;
        source->Stop();
        StopRoutine("VolumeFadeDown");
        co_return;
    }
}

void MusicManager::Describe(TypeInfo<MusicManager>& t) {
    using M = MusicManager;
    t.Field("MusicAudioSource", &M::MusicAudioSource)
        .Field("SakkijarvenPolka", &M::SakkijarvenPolka)
        .Field("SovietAnthemInstrumental", &M::SovietAnthemInstrumental)
        .Field("FinnishMusicPlaying", &M::FinnishMusicPlaying)
        .Field("SovietMusicPlaying", &M::SovietMusicPlaying)
        .Field("CarSpeakerMusicPlaying", &M::CarSpeakerMusicPlaying)
        .Field("CarMusicAudioSource", &M::CarMusicAudioSource);
    t.Method("FinnishFactionMusic", &M::FinnishFactionMusic).Method("SovietFactionMusic", &M::SovietFactionMusic);
    t.Routine("MusicTimer", &M::MusicTimer).Routine("VolumeFadeDown", &M::VolumeFadeDown);
}

REGISTER_COMPONENT(MusicManager);
