/*
 * Runs a wake-up loop that, on the first check finding the player nearer than RestDistance, clears
 * Disabled, switches sensor, brain and motor back on and stops itself, so a later rest needs the
 * routine started again.
 */
#include "squad/FormationCTRL.h"

#include "platform/Describe.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "squad/FormationAI.h"
#include "squad/FormationMotor.h"

Routine FormationCTRL::MainTimer() {
    for (;;) {
        co_await Wait(8.f);
        // Exactly 700 m still counts as far: the formation rests another 8 s.
        if (glm::length(GetTransform().Position() - PlayerMotor::PlayerPos) >= FormationAI::RestDistance) continue;
        Disabled = false;
        FormationAI* brain = FromFormationAI.Get();
        if (brain) Show(brain->FormationDetect, true);
        if (brain) brain->SetEnabled(true);
        if (FormationMotor* motor = FromFormationMotor.Get()) motor->SetEnabled(true);
        StopRoutine("MainTimer");
    }
}

void FormationCTRL::Describe(TypeInfo<FormationCTRL>& t) {
    t.Field("FromFormationAI", &FormationCTRL::FromFormationAI)
        .Field("FromFormationMotor", &FormationCTRL::FromFormationMotor)
        .Field("Disabled", &FormationCTRL::Disabled);
    t.Routine("MainTimer", &FormationCTRL::MainTimer);
}

REGISTER_COMPONENT(FormationCTRL);
