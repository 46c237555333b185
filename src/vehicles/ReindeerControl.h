#pragma once
#include "platform/Component.h"

class AudioSource;
class ReindeerAI;
class ReindeerMotor;

// One reindeer's sheet: hit points as bullets see them, the meat on it, its death and the corpse's
// removal while nobody looks.
class ReindeerControl : public Component {
public:
    Ref<ReindeerAI> RefReindeerAI;
    Ref<ReindeerMotor> RefReindeerMotor;
    float HP = 100.f;                  // drawn 85..100 at start; bullets take 50
    bool Dead = false;
    int Meat = 0;                      // drawn 3..5 at start; 0 once taken
    Ref<AudioSource> ReindeerAudioSource;
    ObjectRef BloodSplatterParticles;

    void OnStart() override;

    // Kills the reindeer once: it falls on its side and is removed 45 to 59 s later, unless seen.
    void ReindeerDeath();
    void DestroyCorpseIfInvisible();

    static void Describe(TypeInfo<ReindeerControl>& t);
};
