// SoldierMotor between the brain's decisions: the idle timer (dry land, morale and panic, strolls,
// the aiming pose, voices and music near the player) and the cold timer (the weather's cold, the
// cold mark over the player's comrades, campfires, walks along the roads).
#include "infantry/SoldierMotor.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "frame/SoundClipsFIN.h"
#include "frame/SoundClipsRUS.h"
#include "infantry/SoldierAI.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/TextMesh.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/SoldierRoadNavi.h"
#include "squad/OfficerAI.h"
#include "world/WeatherManager.h"

namespace {

constexpr float VoiceChance = 0.05f;          // an idle line or tune per tick in state 0
constexpr float FollowVoiceChance = 0.015f;
constexpr float AdvanceVoiceChance = 0.02f;
constexpr float BanjoMarchChance = 0.1f;
// Squared (62500), because FreezeEffect compares it with a squared distance and so needs no square
// root.
constexpr float CampfireRangeSqr = 250.f * 250.f;

using Tune = ClipRef SoundClips::*;

// Side 1's idle tunes, then everyone else's; the marching lists after them.
constexpr Tune IdleTunesSide1[] = {
    &SoundClips::ArkansasTraveller_Tollbridger, &SoundClips::CrippleCreek_Tollbridger, &SoundClips::CumberlandGap,
    &SoundClips::RoseOfAlbamy, &SoundClips::WhiskeyBeforeBreakfast, &SoundClips::FallsOfRichmond,
    &SoundClips::ShenandoahBreakdown, &SoundClips::BrotherGreen, &SoundClips::Dixie_Tollbridger,
    &SoundClips::HardTimesComeAgainNoMore, &SoundClips::SoldiersJoy, &SoundClips::OhSusannah,
    &SoundClips::WaitingForTheFederals, &SoundClips::DrummonCaste_Irish, &SoundClips::RebelRaid};
// The order counts here: MarchMusic draws only from the first ten entries, so the last two are
// heard at rest but not on the march. A tune put in among the first ten changes both draws.
constexpr Tune IdleTunesOthers[] = {
    &SoundClips::BattleHymnOfTheRepublic, &SoundClips::BattleCryForFreedom, &SoundClips::YankeeDoddleAlt,
    &SoundClips::EighthOfJanuary, &SoundClips::WhiskeyBeforeBreakfast, &SoundClips::CrippleCreek_Tollbridger,
    &SoundClips::ShenandoahBreakdown, &SoundClips::HardTimesComeAgainNoMore, &SoundClips::DrummonCaste_Irish,
    &SoundClips::RedHairedBoy_Irish, &SoundClips::MarchingThroughGeorgia_GourdBanjo, &SoundClips::MarchingTrhoughGeorgia};
constexpr Tune MarchTunesSide1[] = {&SoundClips::Dixie_Tollbridger, &SoundClips::CrippleCreekAlt,
                                    &SoundClips::CumberlandGap, &SoundClips::ShenandoahBreakdown};
// Must not exceed the length of IdleTunesOthers, since it is the exclusive upper bound of an index
// into that list: 10 gives entries 0 to 9.
constexpr int MarchTunesOthers = 10;          // the first ten of their idle list

bool Silent(const AudioSource& source) { return !source.IsPlaying(); }

// One line drawn from the list, once, at a voice's pitch.
void Say(AudioSource& voice, const std::vector<ClipRef>& lines, bool female) {
    // With an empty list the draw below would still index an element that does not exist.
    if (lines.empty()) return;
    // A woman's pitch strays by 5 percent from normal, a man's by 15. The value stays on the
    // source after the line is spoken.
    voice.Pitch = female ? Random::Range(0.95f, 1.05f) : Random::Range(0.85f, 1.15f);
    voice.PlayOneShot(lines[Random::Range(0, static_cast<int>(lines.size()))]);
}

// An unset clip is passed over, so a tune missing from SoundClips costs only that one turn.
void PlayTune(AudioSource& voice, const ClipRef& tune) {
    if (tune) voice.PlayOneShot(tune);
}

} // namespace

// Waits before it ticks, so nothing happens at the moment of enabling. The wait is drawn anew each
// round, from 1 second up to MotorTimerSeconds, which spreads the ticks of a crowd instead of
// bunching them.
Routine SoldierMotor::IdleSpeedTimer() {
    for (;;) {
        co_await Wait(Random::Range(1.f, MotorTimerSeconds));
        IdleTick();
    }
}

// Between the brain's decisions: back out of water, morale and panic, strolling, the aiming pose,
// voices near the player.
void SoldierMotor::IdleTick() {
    if (Dead) return;
    const Vector3 p = GetTransform().Position();
    // Only a person at rest is checked for water. One who is following, advancing or fleeing may
    // wade, and is looked at again once he is back in state 0.
    if (Opmode == 0) {
        if (p.y > 0.f) {
            // Only a place he stands on: one in mid-air past the ground's edge is none to come back to.
            if (Physics::Raycast(p + Vector3(0.f, 0.5f, 0.f), {0.f, -1.f, 0.f}, 2.f)) LastDryPosition = p;
            ReturningToDryLand = false;
        } else {
            // Must be set before Opmode1, whose goal update reads it at once: with the flag he
            // heads for LastDryPosition, without it for the player. A post to defend still comes
            // before both.
            ReturningToDryLand = true;
            Opmode1();
        }
    }
    // Beside a flag bearer morale grows by 4 a tick and stops growing above 96, so it ends at 100
    // at most. Alone it grows by 1 and the last gain is taken at 99.5.
    if (FlagBearerNear) {
        if (Morale <= 96.f) Morale += 4.f;
    } else if (Morale <= 99.5f) {
        Morale += 1.f;
    }
    // Panic is settled after the morale gain and before the behaviour. Morale of 24.5 without a
    // flag rises to 25.5 first and so causes no panic, and someone who panics now is already in
    // state 10, for which IdleBehaviour does nothing.
    IdlePanic(p);
    IdleBehaviour();
}

// Enters the panic state 10 at a morale of 25 or less and leaves it above 25. The label, flee goal
// and side come from whichever brain he has; without a brain the state still changes, but there is
// no label to show and no new flee goal.
void SoldierMotor::IdlePanic(const Vector3& p) {
    ObjectRef stateText;
    Vector3* flee = nullptr;
    int faction = 0;
    if (Officer) {
        if (OfficerAI* o = FromOfficerAI.Get()) stateText = o->DisplayStateText, flee = &o->RetreatPostion, faction = o->Faction;
    } else if (SoldierAI* s = FromSoldierAI.Get()) {
        stateText = s->DisplayStateText, flee = &s->RetreatPostion, faction = s->Faction;
    }
    if (Morale <= 25.f && Opmode != 10) {
        // Kept before Opmode is overwritten, as the recovery below chooses the state to return to
        // by it. The test for state 10 above keeps a second tick of panic from storing 10 here.
        OpmodeBeforePanic = Opmode;
        Opmode = 10;
        // Four panics in ten are heard, and the two shouts are equally likely. Side 1 shouts from
        // one set of clips, every other side from the other.
        if (AudioSource* voice = MainAudioSource.Get(); voice && Random::Value() > 0.6f) {
            const bool bombs = Random::Value() > 0.5f;
            const ClipRef* shout = nullptr;
            if (faction == 1) {
                if (const SoundClipsFIN* fin = SoundClipsFIN::Instance) shout = bombs ? &fin->BombsEverywhere : &fin->No;
            } else if (const SoundClipsRUS* rus = SoundClipsRUS::Instance) {
                shout = bombs ? &rus->BombsEverywhere1 : &rus->No1;
            }
            if (shout && *shout) voice->PlayOneShot(*shout);
        }
        if (stateText) {
            stateText->SetActive(true);
            if (TextMesh* text = stateText->GetComponent<TextMesh>()) text->Text = "!";
        }
        // A point up to 300 m away along each axis, at his own height. StateAction's counted
        // update takes it up as the goal of state 10 within 30 physics steps.
        if (flee)
            *flee = {p.x + static_cast<float>(Random::Range(-300, 300)), p.y, p.z + static_cast<float>(Random::Range(-300, 300))};
        return;
    }
    // The setters are used where they exist, because they also refresh the goal: RelativePos still
    // points to the flee point and would send him the wrong way.
    if (Morale > 25.f && Opmode == 10) {
        switch (OpmodeBeforePanic) {
        case 0: Opmode0(); break;
        case 1: Opmode1(); break;
        case 2: Opmode2(); break;
        case 3: Opmode3(); break;
        case 4: Opmode = 4; break;
        default: return;                       // 5 and 6 are not taken up again
        }
        if (stateText) stateText->SetActive(false);
    }
}

// Sets the values that the physics step works with until the next tick. In state 0 StateAction
// moves him by SpeedCurrent and turns him by RotationSpeed; in the other states this tick mainly
// brings voices, poses and help for those who are stuck.
void SoldierMotor::IdleBehaviour() {
    Animator* animator = HumanAnimator.Get();
    AudioSource* voice = MainAudioSource.Get();
    switch (Opmode) {
    case 0:
        // On the road he keeps to 90 to 100 percent of SpeedMax. Off it the draw starts at
        // SpeedMinPct, which is used here as a speed in the same unit as SpeedMax, not as a share
        // of it.
        SpeedCurrent = RoadNaviOn ? Random::Range(0.9f * SpeedMax, SpeedMax) : Random::Range(SpeedMinPct, SpeedMax);
        if (NearPlayer) IdleVoices();
        // In a formation the parent does the turning, so his own rotation relative to it is reset.
        if (InFormation && !Dead) GetTransform().SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
        // An artillerist is left out, so resting does not clear an aiming pose he holds at his
        // gun.
        if (!Artillerist) {
            if (animator) animator->SetBool("Aim", false);
            // The drum march ends when the column halts.
            if (Musician && !BanjoType && voice && voice->IsPlaying()) voice->Stop();
        }
        // MoveActivity is the chance to walk in this tick: at 0.3 he stands still in about seven
        // ticks of ten. Four ticks in ten also bring a turn, and UpdateOpmode0 ignores turns of
        // 0.15 or less.
        if (!RoadNaviOn) {
            if (Random::Value() > MoveActivity) SpeedCurrent = 0.f;
            RotationSpeed = Random::Value() >= 0.6f ? Random::Range(-0.6f, 0.6f) * RotationSpeedFactor : 0.f;
        }
        break;
    case 1:
        RotationSpeed = Random::Range(-0.8f, 0.8f) * RotationSpeedFactor;
        SpeedCurrent = Random::Range(0.9f * SpeedMax, SpeedMax);
        if (voice && Silent(*voice)) {
            if (Musician) MarchMusic(*voice);
            else if (NearPlayer && !Doctor && !Female && Random::Value() < FollowVoiceChance) FollowVoices(*voice);
        }
        // Hardly moving while the goal is more than 20 m off (400 is 20 squared) means something
        // blocks him, and a jump may get him over it. Close to the goal, standing still is normal.
        if (Speed <= 0.01f && RelativePosMagnitudeSqr > 400.f) Jump();
        break;
    case 2: IdleAim(animator); break;
    case 3: {
        const SoldierAI* brain = FromSoldierAI.Get();
        if (voice && Silent(*voice)) {
            // A musician asleep by his distance switch has no idle timer to get here.
            if (Musician) {
                MarchMusic(*voice);
            } else if (!Officer && brain && brain->Targets.empty() && !Doctor && !Female &&
                       Random::Value() < AdvanceVoiceChance) {
                const std::vector<ClipRef>* lines = nullptr;
                if (brain->Faction == 1) {
                    if (SoundClipsFIN::Instance) lines = &SoundClipsFIN::Instance->Opmode3Voices;
                } else if (SoundClipsRUS::Instance) {
                    lines = &SoundClipsRUS::Instance->Opmode3Voices;
                }
                if (lines) Say(*voice, *lines, false);
            }
        }
        // Someone advancing who stands still is taken as blocked: he jumps and turns a quarter
        // left or right, so the next pushes lead him along the obstacle. The next goal update,
        // within 30 steps, turns him back to the goal.
        if (Speed <= 0.01f) {
            Jump();
            Transform& t = GetTransform();
            t.SetRotation(Math::Euler({0.f, Random::Value() <= 0.5f ? 90.f : -90.f, 0.f}) * t.Rotation());
        }
        break;
    }
    case 4: SpeedCurrent = Random::Range(0.9f * SpeedMax, SpeedMax); break;
    default: break;
    }
}

// State 0 near the player: officers talk in their side's tongue, musicians play once the battle
// has settled, everyone else chats in the home tongue, whatever his side.
void SoldierMotor::IdleVoices() {
    AudioSource* voice = MainAudioSource.Get();
    if (!voice || !Silent(*voice)) return;
    if (Officer) {
        const OfficerAI* brain = FromOfficerAI.Get();
        if (!brain || !brain->Targets.empty() || Doctor || Random::Value() >= VoiceChance) return;
        // Drawn only after the 5 percent chance has passed, so a rare line comes in 0.05 * 0.006 =
        // 0.0003 of the ticks, about one in 3300.
        const bool rare = Random::Value() >= 0.994f;
        if (brain->Faction == 1) {
            if (const SoundClipsFIN* fin = SoundClipsFIN::Instance) Say(*voice, rare ? fin->IdleRareVoices : fin->IdleVoices, Female);
        } else if (const SoundClipsRUS* rus = SoundClipsRUS::Instance) {
            Say(*voice, rare ? rus->IdleRareVoices : rus->IdleVoices, Female);
        }
        return;
    }
    const SoldierAI* brain = FromSoldierAI.Get();
    if (!brain || !brain->Targets.empty()) return;
    if (Musician) {
        const SoundClips* clips = SoundClips::Instance;
        if (!clips || Random::Value() >= VoiceChance) return;
        const bool side1 = brain->Faction == 1;
        // Measured on the world clock, not from his own spawning, so a musician who arrives late
        // may play at once.
        if (GetObject().GetWorld().Now() <= (side1 ? 60.0 : 30.0)) return;
        const Tune tune = side1 ? IdleTunesSide1[Random::Range(0, static_cast<int>(std::size(IdleTunesSide1)))]
                                : IdleTunesOthers[Random::Range(0, static_cast<int>(std::size(IdleTunesOthers)))];
        // The lists hold pointers to members, so the clip itself is read from SoundClips only at
        // this moment.
        PlayTune(*voice, clips->*tune);
        return;
    }
    // The factor leaves 0.05 * 0.994 = 0.0497 a tick.
    if (Doctor || Random::Value() >= VoiceChance * 0.994f) return;
    if (const SoundClipsRUS* rus = SoundClipsRUS::Instance) Say(*voice, Female ? rus->IdleVoicesFemale : rus->IdleVoices, Female);
}

// A drummer loops the march whenever his source falls silent; a banjo player now and then strikes
// up a marching tune.
void SoldierMotor::MarchMusic(AudioSource& voice) {
    // Callers have checked that the source is silent; otherwise the march would be restarted from
    // its beginning at every tick.
    const SoundClips* clips = SoundClips::Instance;
    if (!clips) return;
    if (!BanjoType) {
        // The clip and its hearing distance are set only once. After a halt, where IdleBehaviour
        // stops the source, it is enough to play it again.
        if (!(voice.Clip == clips->DrumsMarch)) {
            voice.Clip = clips->DrumsMarch;
            voice.MinDistance = 12.f;
        }
        voice.Loop = true;
        voice.Play();
        return;
    }
    if (Random::Value() >= BanjoMarchChance) return;
    const SoldierAI* brain = FromSoldierAI.Get();
    const Tune tune = brain && brain->Faction == 1 ? MarchTunesSide1[Random::Range(0, static_cast<int>(std::size(MarchTunesSide1)))]
                                                   : IdleTunesOthers[Random::Range(0, MarchTunesOthers)];
    PlayTune(voice, clips->*tune);
}

// The caller lets no women through, hence the fixed male pitch. Above a speed of 0.2 he speaks a
// walking line, below it a standing one.
void SoldierMotor::FollowVoices(AudioSource& voice) {
    int faction = 0;
    if (const SoldierAI* s = FromSoldierAI.Get()) faction = s->Faction;
    else if (const OfficerAI* o = FromOfficerAI.Get()) faction = o->Faction;
    else return;
    const bool moving = Speed > 0.2f;
    if (faction == 1) {
        if (const SoundClipsFIN* fin = SoundClipsFIN::Instance) Say(voice, moving ? fin->OnFollowVoices : fin->FollowStandingVoices, false);
    } else if (const SoundClipsRUS* rus = SoundClipsRUS::Instance) {
        Say(voice, moving ? rus->OnFollowVoices : rus->FollowStandingVoices, false);
    }
}

// In the fire state the person takes the aiming pose while it has a target, now and then crouched.
void SoldierMotor::IdleAim(Animator* animator) {
    RotationSpeed = Random::Range(-0.8f, 0.8f) * RotationSpeedFactor;
    SpeedCurrent = 0.f;
    const bool target = ReadBrain().TargetMain != nullptr;
    if (Officer) {
        // The animator is touched only when the target appears or is lost, not at each tick.
        if (target && !Aiming) {
            if (animator) animator->SetBool("Aim", true);
            Aiming = true;
        } else if (!target && Aiming) {
            StopAiming();
        }
        return;
    }
    if (!target) {
        if (Aiming) StopAiming();
        return;
    }
    const Quaternion facing = GetTransform().Rotation();
    // Drawn at every tick, even when he already aims upright, so sooner or later he crouches. He
    // stays down until StopAiming clears both poses.
    if (Random::Value() <= 0.3f) {
        if (animator) animator->SetBool("AimCrouching", true);
        Aiming = true;
        if (Musket) Musket->GetTransform().SetRotation(facing);
    } else if (!Aiming) {
        if (animator) animator->SetBool("Aim", true);
        Aiming = true;
        if (Musket) Musket->GetTransform().SetRotation(facing);
        // The hands must be free for the musket, so the poles go to the back. StopAiming makes the
        // opposite swap.
        if (Ski_Infantry) {
            Show(SkiPoleHandL, false);
            Show(SkiPoleHandR, false);
            Show(SkiPolesOnBack, true);
            Show(Musket, true);
        }
    }
}

// --- the cold ---------------------------------------------------------------------------------------

Routine SoldierMotor::ColdTimer() {
    for (;;) {
        co_await Wait(10.f);
        ColdTick();
    }
}

void SoldierMotor::ColdTick() {
    if (Dead) return;
    // Comes before the road test below, so people walking the roads cool down too.
    FreezeEffect();
    if (RoadNaviOn || !RefSoldierRoadNavi) return;
    // Soldiers and police set off at a quarter of the frequency, but from any state; other
    // civilians at the full one, but only at rest. With 0.2 that is 0.05 against 0.2 a tick.
    if (!Civilian || Police) {
        if (Random::Value() < 0.25f * RoadNaviModeFrequency) RoadNaviMode();
    } else if (Opmode == 0 && Random::Value() < RoadNaviModeFrequency) {
        RoadNaviMode();
    }
}

// Moves TemperatureFactor by the air temperature, stronger with wind: frost lowers it and warmth
// raises it. Below 0.2 he counts as freezing.
void SoldierMotor::FreezeEffect() {
    const WeatherManager* weather = WeatherManager::Instance;
    SoldierAI* soldier = FromSoldierAI.Get();
    const OfficerAI* officer = soldier ? nullptr : FromOfficerAI.Get();
    if (!weather || (!soldier && !officer)) return;
    const int faction = soldier ? soldier->Faction : officer->Faction;
    // Example at -20 with wind 4: side 1 loses 20 * 0.0006 * 0.8 = 0.0096 a tick, the others 20 *
    // 0.001 * 1 = 0.02. From 0.75 the others fall below 0.2 after 28 ticks. The clamp keeps a calm
    // at half strength and a storm at double.
    const float t = weather->Temperature, w = weather->Wind;
    // Side 1 is dressed for its winter.
    if (faction == 1) TemperatureFactor += t * 0.0006f * std::clamp(0.2f * w, 0.5f, 2.f);
    else TemperatureFactor += t * 0.001f * std::clamp(0.25f * w, 0.5f, 2.f);

    const Vector3 toPlayer = PlayerMotor::PlayerPos - GetTransform().Position();
    // Only soldiers build fires, with a chance of one in a hundred per tick, and only near enough
    // to the player to matter to him.
    if (soldier && TemperatureFactor < 0.2f && glm::dot(toPlayer, toPlayer) < CampfireRangeSqr && Random::Value() < 0.01f)
        soldier->BuildCampFire();
    ColdMark();
}

// A "*" over a freezing comrade near the player; the label goes back to the panic mark once he is
// warm, unless he panics.
void SoldierMotor::ColdMark() {
    // Relies on FreezeEffect's checks: a WeatherManager exists and he has one of the two brains.
    // Called without them, the lines below would dereference null.
    const SoldierAI* soldier = FromSoldierAI.Get();
    const OfficerAI* officer = soldier ? nullptr : FromOfficerAI.Get();
    const ObjectRef& label = soldier ? soldier->DisplayStateText : officer->DisplayStateText;
    const WeatherManager& weather = *WeatherManager::Instance;
    if (!label) return;
    TextMesh* text = label->GetComponent<TextMesh>();
    if (TemperatureFactor < 0.2f) {
        const int faction = soldier ? soldier->Faction : officer->Faction;
        const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
        // The player's side is 2 for the Union or without a GameManager, otherwise 1. A label
        // already showing is left alone, so the cold mark does not replace a panic mark.
        if (faction != (soviet ? 2 : 1) || !NearPlayer || label->ActiveSelf()) return;
        if (text) {
            text->Text = "*";
            text->Color = weather.ColdTempColor10;
        }
        label->SetActive(true);
    } else if (label->ActiveSelf() && Opmode != 10) {
        // The colour must go back as well as the text, because IdlePanic writes only the text and
        // would otherwise show its mark in the cold colour.
        if (text) {
            text->Text = "!";
            text->Color = weather.ColdTempColorWhite1;
        }
        label->SetActive(false);
    }
}
