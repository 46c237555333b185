#pragma once
#include "platform/Component.h"

class AnimalMotor;

// A wild animal's brain: a threat sends it fleeing for 8 to 15 s.
class AnimalOpmodeAI : public Component {
public:
    Ref<AnimalMotor> FromAnimalMotor;

    // A second threat during a flight schedules another stop; the first one due ends the flight.
    void ThreatDetected();
    void StopFleeing();

    static void Describe(TypeInfo<AnimalOpmodeAI>& t);
};
