#pragma once
#include "platform/Component.h"

// One reindeer's state as bullets see it, and its death. Its motor and brain are the vehicle
// subsystem's.
class ReindeerControl : public Component {
public:
    float HP = 100.f;                  // bullets take 50
    ObjectRef BloodSplatterParticles;
    bool Dead = false;
    float CorpseTime = 60.f;           // seconds a dead reindeer lies before it is removed

    // Kills the reindeer once: it drops where it stands and is removed later.
    void ReindeerDeath();

    static void Describe(TypeInfo<ReindeerControl>& t);
};
