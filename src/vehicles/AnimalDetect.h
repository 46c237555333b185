#pragma once
#include "platform/Component.h"

class AnimalOpmodeAI;

// A wild animal's sensor: the player walking into it is a threat; nothing else is.
class AnimalDetect : public Component {
public:
    Ref<AnimalOpmodeAI> FromAnimalOpmodeAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<AnimalDetect>& t);
};
