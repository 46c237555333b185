/*
 * Registers the reactor building's fields, which the control room's Meltdown uses to wreck the
 * building and light its warning.
 */
#include "nation/NuclearReactor.h"

#include "artillery/DestructionControl.h"
#include "platform/Describe.h"

void NuclearReactor::Describe(TypeInfo<NuclearReactor>& t) {
    t.Field("RefDestructionControl", &NuclearReactor::RefDestructionControl).Required()
        .Field("MeltdownLineLight", &NuclearReactor::MeltdownLineLight)
        .Field("HP", &NuclearReactor::HP);
}

REGISTER_COMPONENT(NuclearReactor);
