#!/usr/bin/env python3
"""Makes the short sounds that the frame's clip registries are wired to: data/sounds/<registry>/<field>.wav.

Every clip is synthesised (noise, tones, plucked strings, a buzzy voice through two formants), seeded
by its name, so a run makes the same files every time. A real recording replaces a file under the
same name without touching the scene data. Only the standard library is used.

    tools/make_frame_sounds.py [--out DIR]
"""
import argparse
import math
import os
import random
import struct
import wave
import zlib

RATE = 8000

# The registries' clips, by kind of sound: (registry, kind, names). A list field gets two takes,
# named <field>_1 and <field>_2.
CLIPS = [
    ("SoundClips", "shot", "MusketSpringfieldFire MosinNagantSingleShot SuomiKp31SingleShort SuomiKp31SingleLong "
                           "DP27SingleShotShort DP27SingleShotLong"),
    ("SoundClips", "burst", "Maxim4xBurst SuomiKp31Burst3xShort SuomiKp31Burst3xLong DP27Burst3XLong AirplaneMG_x7"),
    ("SoundClips", "clicks", "MusketReload MosinNagantSingleBolt SuomiKp31ReloadMag DP27ReloadMag AnkerDown"),
    ("SoundClips", "boom", "CannonFire CannonShellExplosion Bofors40mmFire Molotov TrainCollision"),
    ("SoundClips", "whistle", "CannonShellIncoming RocketFlight"),
    ("SoundClips", "metal", "SaberDraw SaberSheath"),
    ("SoundClips", "swish", "SaberSwing SaberSwingAlt Skiing SledDrive"),
    ("SoundClips", "thud", "SaberFleshHit SaberFleshHitAlt SledEnter SledExit"),
    ("SoundClips", "drums", "DrumsMarch"),
    ("SoundClips", "fiddle", "Dixie_Tollbridger ArkansasTraveller_Tollbridger RedHairedBoy_Irish FiddleTune1 RoseOfAlbamy "
                             "WhiskeyBeforeBreakfast FallsOfRichmond SoldiersJoy EighthOfJanuary DrummonCaste_Irish"),
    ("SoundClips", "banjo", "CrippleCreek_Tollbridger CumberlandGap OhSusannah BanjoTune1 ShenandoahBreakdown BrotherGreen "
                            "MarchingThroughGeorgia_GourdBanjo CrippleCreekAlt"),
    ("SoundClips", "march", "BattleHymnOfTheRepublic HardTimesComeAgainNoMore WaitingForTheFederals RebelRaid "
                            "BattleCryForFreedom YankeeDoddleAlt MarchingTrhoughGeorgia"),
    ("SoundClips", "radio", "Noise Feedback FeedbackShort SovietBuzzer"),
    ("SoundClips", "radiovoice", "RussianNumbers"),
    ("SoundClips", "voice", "YesSir NoProblem Ok Go GoAlt LetsGo WhatNow HeyFollowMe FollowMe ThisWayFollowMe ShootHim "
                            "WatchMyBack CoverMe LookOut WatchOut Reloading CoverMeImReloading WatchOurFlanks GetDown "
                            "LookOutBehindYou GoGoGo GoGoGoAlt TargetDestroyed Die TheyAreEveryWhere Fire ForVicksburg "
                            "DieAlt WhatAreYouGuysFiringAt KeepGoing ShootAtHimUnion ChargeThemBoysChargeThem "
                            "CommenceFiring VoiceLoad VoiceReady"),
    ("SoundClips", "yell", "RebelYell1 RebelYell2 RebelYell3 DeepScream1 DeepScream2"),
    ("SoundClips", "bugle", "BugleAttention BugleChargeShort BugleForward BugleForwardDouble BugleHalt BugleInRetreat "
                            "BugleRetreat BugleTheRun BugleCommenceFiring BugleCeaseFiring BugleFixBayonets "
                            "BugleUnFixBayonets BugleQuickTime BugleDoubleQuickTime BugleRallyByPlatoon BugleAsSkirmishes "
                            "BugleTheRecall BugleByTheLeftFlank BugleByTheRightFlank BugleByLeftWheel BugleByRightWheel"),
    ("SoundClips", "silence", "BugleNoSound"),
    ("SoundClips", "voicelist", "IdleVoices IdleRareVoices FollowVoices FollowStandingVoices Opmode3Voices Opmode3VoicesUnion"),
    ("SoundClips", "yelllist", "HospitalSounds WoundedAndDeathVoices DeathScreamVoices PlayerWoundedSounds PlayerDeathSounds"),
    ("SoundClips", "steps", "FootStepsGrassMarchLowMix"),
    ("SoundClips", "splash", "FootStepsWater TorpedoMineDrop Swim Splash"),
    ("SoundClips", "insects", "SummerInsects"),
    ("SoundClips", "rumble", "TowBarge ShipSinking OilWellOperate Flames"),
    ("SoundClips", "horn", "HornLong HornShortSingle HornShortDouble"),
    ("SoundClips", "bell", "ShipsBell ShipsBellDouble RussianChurchBellLong RussianChurchBellShort"),
    ("SoundClips", "engine", "AirplaneEngineStart AirplaneEngineStop AirplaneEngineIdle AirplaneLowSpeed AirplaneMediumSpeed "
                             "AirplaneHighSpeed T26_Idle T26_Drive BMWR75_Idle"),
    ("SoundClips", "alarm", "AirplaneStallAlarm"),

    ("SoundClipsFIN", "voicelist", "IdleVoices IdleRareVoices OnFollowVoices FollowStandingVoices Opmode3Voices"),
    ("SoundClipsFIN", "voice", "EnemySpotted infantrySpotted TankSpotted AirplaneSpotted Reloading OpenFire Perkele "
                               "PerkeleSatanaOldMan Satana FollowMe ThisWay ComeOn Go StayHere Stay Wait AtEaseSoldiers "
                               "ForTheFatherland Forward Charge Attack GetInLine Yes YesSir No Okay Affirmative Negative "
                               "Sorry WhereAreWe BombsEverywhere IDontKnow Maybe Please ThankYou Hmm Hi Hello GoodDay "
                               "Greetings ThisIsMyHome WillKollaaHold KollaaWillhold Russia Russians Finland Finnish "
                               "HoldTheLine TheyKeepComing Summa Galitsina Muolajarvi Perkjarvi"),
    ("SoundClipsFIN", "cheer", "Cheer Cheering1 Cheering2 Cheering3 Congratulations TimeForADrinkCheers"),
    ("SoundClipsFIN", "cough", "Cough"),

    ("SoundClipsRUS", "voicelist", "IdleVoices IdleRareVoices OnFollowVoices FollowStandingVoices Opmode3Voices"),
    ("SoundClipsRUS", "femalelist", "IdleVoicesFemale"),
    ("SoundClipsRUS", "voice", "EnemySpotted:3 infantrySpotted:3 TankSpotted:3 AirplaneSpotted:3 Reloading:3 OpenFire:3 "
                               "FollowMe:3 ThisWay:3 ComeOn:3 DavaiDavai:3 Go:3 StayHere:3 Stay:3 Wait:3 AtEaseSoldiers:3 "
                               "GoGoGo:3 Charge:3 Attack:3 ForMotherRussia:3 Forward:3 GetInLine:3 Yes:2 YesSir:2 Okay:2 "
                               "Affirmative:2 No:2 Negative:2 Sorry:2 WhereAreWe:3 BombsEverywhere:2 IDontKnow:2 Maybe:2 "
                               "Please:2 ThankYou:2 Hmm:2 Hi:2 Hello:2 GoodDay:2 Greetings:2 IamCold:3 IamTired:2 "
                               "IamHungry:2 IamScared:2 ISmellSausages:2 MotherRussia:2 Russia:2 Russians:2 Finland:2 "
                               "Finnish:2 WeWillWin:2"),
    ("SoundClipsRUS", "cheer", "Urrah:2 Cheer:3 TimeForADrinkCheers:2 Congratulations:2"),
    ("SoundClipsRUS", "cough", "Cough:3"),

    ("SoundClipsQuelmira", "carmusiclist", "CarSpeakerMusic"),
    ("SoundClipsQuelmira", "cheerlist", "Cheer"),
    ("SoundClipsQuelmira", "engine", "CarEngineStdIdle CarEngineStdDrive CarEngineIdleDeep CarEngineIdleTailpipeDeep"),
    ("SoundClipsQuelmira", "carhorn", "CarHorn1xLong CarHorn3x CarHorn1xShortAlt CarHorn1xMedAlt CarHorn1xShort"),
    ("SoundClipsQuelmira", "skid", "CarBrakeSkidShort CarBrakeSkidLong"),
]


# --- building blocks: lists of floats in -1..1 ---------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*tracks):
    out = [0.0] * max(len(t) for t in tracks)
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    return out


def place(track, at, clip):
    start = int(at * RATE)
    if len(track) < start + len(clip):
        track.extend([0.0] * (start + len(clip) - len(track)))
    for i, s in enumerate(clip):
        track[start + i] += s
    return track


def gain(clip, g):
    return [s * g for s in clip]


def decay(clip, tau, attack=0.003):
    return [s * min(1.0, i / (attack * RATE + 1)) * math.exp(-i / (tau * RATE)) for i, s in enumerate(clip)]


def fade(clip, seconds=0.02):
    n = min(int(seconds * RATE), len(clip) // 2)
    out = list(clip)
    for i in range(n):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


def noise(rng, seconds):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(clip, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for s in clip:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(clip, cutoff):
    low = lowpass(clip, cutoff)
    return [s - l for s, l in zip(clip, low)]


def resonator(clip, freq, bandwidth):
    # A two-pole band-pass: the formants of the voice, the ring of metal.
    r = math.exp(-math.pi * bandwidth / RATE)
    c1, c2 = 2 * r * math.cos(2 * math.pi * freq / RATE), -r * r
    y1 = y2 = 0.0
    out = []
    for s in clip:
        y = (1 - r) * s + c1 * y1 + c2 * y2
        out.append(y)
        y1, y2 = y, y1
    return out


def tone(freq_at, seconds, shape="sine"):
    out, phase = [], 0.0
    for i in range(int(seconds * RATE)):
        phase += freq_at(i / RATE) / RATE
        p = phase % 1.0
        if shape == "sine":
            out.append(math.sin(2 * math.pi * p))
        elif shape == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        elif shape == "saw":
            out.append(2 * p - 1)
        else:   # brass: a few harmonics
            out.append(sum(math.sin(2 * math.pi * p * h) / h ** 1.3 for h in range(1, 6)))
    return out


def pluck(rng, freq, seconds):
    # Karplus-Strong: a noise burst in a delay line that loses its highs each round.
    period = max(2, int(RATE / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        s = line[i % period]
        nxt = line[(i + 1) % period]
        line[i % period] = 0.497 * (s + nxt)
        out.append(s)
    return out


def normalise(clip, peak=0.8):
    top = max((abs(s) for s in clip), default=0.0)
    return clip if top == 0 else [s * peak / top for s in clip]


# --- kinds of sound ---------------------------------------------------------------------------------

VOWELS = [(730, 1090), (270, 2290), (530, 1840), (570, 840), (300, 870), (660, 1700)]


def syllables(name):
    word = name.lower()
    count, previous = 0, False
    for ch in word:
        vowel = ch in "aeiouy"
        count += vowel and not previous
        previous = vowel
    return max(1, min(count, 8))


def voice(rng, name, pitch, yell=False):
    out = []
    for k in range(syllables(name)):
        length = rng.uniform(0.07, 0.12) * (3 if yell else 1)
        f0 = pitch * rng.uniform(0.9, 1.15)
        glide = rng.uniform(-0.3, 0.2) if not yell else rng.uniform(0.2, 0.6)
        buzz = tone(lambda t, f0=f0, g=glide, n=length: f0 * (1 + g * t / n), length, "saw")
        f1, f2 = rng.choice(VOWELS)
        sound = mix(resonator(buzz, f1, 90), gain(resonator(buzz, f2, 120), 0.6))
        out += fade(sound, 0.015) + silence(rng.uniform(0.0, 0.03))
    return out


def melody(rng, instrument, seconds=2.0):
    scale = [262, 294, 330, 392, 440, 523, 587, 659]
    beat = rng.choice([0.15, 0.18, 0.2])
    out = []
    t = 0.0
    while t < seconds:
        f = rng.choice(scale)
        if instrument == "banjo":
            note = gain(pluck(rng, f, beat * 2), 0.9)
        elif instrument == "fiddle":
            note = fade(lowpass(tone(lambda x, f=f: f * (1 + 0.006 * math.sin(2 * math.pi * 5.5 * x)), beat, "saw"), 2500))
        else:
            note = fade(gain(tone(lambda x, f=f: f, beat * 0.9, "square"), 0.4))
        place(out, t, note)
        t += beat
    if instrument == "march":
        for k in range(int(seconds / (2 * beat))):
            place(out, k * 2 * beat, gain(decay(lowpass(noise(rng, 0.12), 1800), 0.04), 0.8))
    return out[: int(seconds * RATE)]


def bugle(rng, name):
    notes = [196, 262, 330, 392, 523]
    out, t = [], 0.0
    for _ in range(rng.randint(3, 7)):
        length = rng.choice([0.15, 0.25, 0.4])
        f = rng.choice(notes)
        place(out, t, fade(tone(lambda x, f=f: f * (1 + 0.004 * math.sin(2 * math.pi * 6 * x)), length, "brass"), 0.02))
        t += length + 0.03
    return out


def shot(rng):
    crack = decay(noise(rng, 0.35), 0.05)
    thump = decay(tone(lambda t: 70 - 30 * t, 0.35), 0.08)
    return mix(crack, gain(thump, 0.8))


def boom(rng, seconds=1.3):
    return mix(decay(lowpass(noise(rng, seconds), 600), seconds / 4), gain(decay(tone(lambda t: 45, seconds), 0.25), 0.9))


def clicks(rng, count):
    out = []
    for k in range(count):
        place(out, k * rng.uniform(0.12, 0.25), decay(highpass(noise(rng, 0.05), 1500), 0.008))
    return out


def make(kind, name, rng):
    if kind == "shot":
        return shot(rng)
    if kind == "burst":
        count = 7 if "x7" in name else 4 if "4x" in name else 3
        out = []
        for k in range(count):
            place(out, k * 0.09, shot(rng))
        return out
    if kind == "clicks":
        return clicks(rng, 6 if name == "AnkerDown" else 3)
    if kind == "boom":
        return boom(rng, 1.0 if "Fire" in name else 1.4)
    if kind == "whistle":
        if name == "RocketFlight":
            return mix(gain(lowpass(noise(rng, 1.0), 1500), 0.6), gain(tone(lambda t: 500 + 400 * t, 1.0), 0.3))
        return gain(tone(lambda t: 1300 - 700 * t, 1.1), 0.6)
    if kind == "metal":
        scrape = gain(highpass(noise(rng, 0.45), 2500), 0.5)
        ring = decay(resonator(noise(rng, 0.45), 3200, 40), 0.2)
        return mix(scrape, gain(ring, 4.0))
    if kind == "swish":
        seconds = 0.3 if name.startswith("Saber") else 1.0
        n = int(seconds * RATE)
        whoosh = resonator(noise(rng, seconds), rng.uniform(700, 1400), 600)
        return [s * math.sin(math.pi * i / n) for i, s in enumerate(whoosh)]
    if kind == "thud":
        return decay(lowpass(noise(rng, 0.2), 400), 0.05)
    if kind == "drums":
        out = []
        for k in range(16):
            place(out, k * 0.18, gain(decay(highpass(noise(rng, 0.12), 800), 0.03), 1.0 if k % 4 == 0 else 0.5))
        return out
    if kind in ("fiddle", "banjo", "march"):
        return melody(rng, kind)
    if kind == "radio":
        if name == "Noise":
            return resonator(noise(rng, 1.0), 1500, 1200)
        if name == "SovietBuzzer":
            return gain(tone(lambda t: 180, 0.8, "square"), 0.4)
        seconds = 1.0 if name == "Feedback" else 0.3
        return gain(tone(lambda t: 2600 + 200 * math.sin(2 * math.pi * 3 * t), seconds), 0.5)
    if kind == "radiovoice":
        return resonator(voice(rng, "odin dva tri chetyre pyat", 120), 1400, 1500)
    if kind == "voice":
        return voice(rng, name, rng.uniform(105, 140))
    if kind == "yell":
        return voice(rng, "ah", rng.uniform(90, 200), yell=True)
    if kind == "cheer":
        return mix(*[voice(rng, "hurraa", rng.uniform(100, 220), yell=True) for _ in range(3)])
    if kind == "cough":
        return mix(decay(lowpass(noise(rng, 0.25), 1200), 0.06), clicks(rng, 1))
    if kind == "bugle":
        return bugle(rng, name)
    if kind == "silence":
        return silence(0.1)
    if kind == "steps":
        out = []
        for k in range(4):
            place(out, k * 0.5, decay(lowpass(noise(rng, 0.12), 700), 0.03))
        return out + silence(0.1)
    if kind == "splash":
        return decay(resonator(noise(rng, 0.6), 900, 1500), 0.15)
    if kind == "insects":
        return [s * (0.5 + 0.5 * math.sin(2 * math.pi * 18 * i / RATE)) for i, s in
                enumerate(gain(tone(lambda t: 3100, 2.0), 0.3))]
    if kind == "rumble":
        return fade(gain(lowpass(noise(rng, 1.6), 250), 1.0))
    if kind == "horn":
        seconds = 1.5 if "Long" in name else 0.4
        blast = fade(gain(tone(lambda t: 110, seconds, "brass"), 0.5), 0.05)
        return place(list(blast), 0.6, blast) if "Double" in name else blast
    if kind == "bell":
        seconds = 2.5 if name.endswith("Long") else 1.2
        strike = decay(mix(*[gain(tone(lambda t, f=f: f, seconds), a) for f, a in
                             ((440, 1.0), (1060, 0.5), (1570, 0.3), (2310, 0.2))]), seconds / 4)
        return place(list(strike), 0.7, strike) if "Double" in name else strike
    if kind == "engine":
        base = {"Idle": 35, "Low": 55, "Medium": 75, "High": 95, "Drive": 60, "Start": 40, "Stop": 40}
        f = next((v for k, v in base.items() if k in name), 50)
        if "Deep" in name or "T26" in name:
            f *= 0.7
        if name.endswith("Start"):
            return fade(gain(tone(lambda t: f * (0.3 + t), 1.5, "saw"), 0.4))
        if name.endswith("Stop"):
            return fade(gain(tone(lambda t: f * (1.5 - t), 1.5, "saw"), 0.4))
        return fade(lowpass(gain(tone(lambda t: f * (1 + 0.03 * math.sin(2 * math.pi * 7 * t)), 1.0, "saw"), 0.5), 900))
    if kind == "alarm":
        out = []
        for k in range(3):
            place(out, k * 0.3, fade(gain(tone(lambda t: 900, 0.15, "square"), 0.3)))
        return out
    if kind == "carhorn":
        f = 440 if "Alt" in name else 400
        length = 1.0 if "Long" in name else 0.45 if "Med" in name else 0.25
        out = []
        for k in range(3 if "3x" in name else 1):
            place(out, k * (length + 0.1), fade(gain(tone(lambda t, f=f: f, length, "square"), 0.3)))
        return out
    if kind == "skid":
        seconds = 0.7 if "Short" in name else 1.6
        return fade(mix(gain(resonator(noise(rng, seconds), 2200, 400), 1.0), gain(tone(lambda t: 1900, seconds), 0.1)))
    raise ValueError(f"no sound kind {kind!r} for {name}")


LIST_KINDS = {"voicelist": "voice", "femalelist": "female", "yelllist": "yell", "carmusiclist": "banjo",
              "cheerlist": "cheer"}


def names_of(names):
    for item in names.split():
        stem, _, takes = item.partition(":")
        if takes:
            for n in range(1, int(takes) + 1):
                yield stem + str(n)
        else:
            yield stem


def write_wav(path, clip):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    clip = normalise(clip)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in clip))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Makes the frame's registry clips as WAV files.")
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "sounds"), help="the sounds folder")
    out = parser.parse_args().out
    made = 0
    for registry, kind, names in CLIPS:
        for name in names_of(names):
            takes = [f"{name}_1", f"{name}_2"] if kind in LIST_KINDS else [name]
            for take in takes:
                rng = random.Random(zlib.crc32(f"{registry}/{take}".encode()))
                k = LIST_KINDS.get(kind, kind)
                clip = voice(rng, take, rng.uniform(190, 240)) if k == "female" else make(k, take, rng)
                write_wav(os.path.join(out, registry, take + ".wav"), clip)
                made += 1
    print(f"made {made} clips in {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
