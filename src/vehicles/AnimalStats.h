#pragma once
#include "platform/Component.h"

// A wild animal's data sheet, as the scene fills it; nothing in the game reads it yet.
class AnimalStats : public Component {
public:
    int SizeRelative = 0;
    float HitPoints = 0.f;
    int Meat = 0;
    bool Predator = false;
    float Agression = 0.f;
    float FearFactor = 0.f;
    int Stamina = 0;
    float Health = 0.f;
    float Energy = 0.f;

    static void Describe(TypeInfo<AnimalStats>& t);
};
