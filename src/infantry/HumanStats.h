#pragma once
#include <string>

#include "platform/Component.h"

// The sheet beside every person's body: its hit points, and for the nation layer's labourers a
// name, energy, loyalty and value that the labour panels show. Blades, blasts, mines, wire and
// shells lower Health; a bullet kills without it.
class HumanStats : public Component {
public:
    std::string Name;
    float Health = 100.f;
    float Energy = 0.f;                        // drawn 90..100 at start
    float Loyalty = 0.f;                       // drawn 40..80
    float Value = 0.f;                         // drawn 50..150

    void OnStart() override;

    void SetStartValues();
    // Lowers Health by the amount and runs the body's death step at 0 or below, unless the person is
    // dead already. The one road for every harm but the bullet.
    void Damage(float amount);

    // Every 30 s by the overseer's coercion level; nothing in the game starts it, scene data may.
    Routine MainTimer();

    static void Describe(TypeInfo<HumanStats>& t);
};
