/*
 * Binds each stat's text name to its member. The names are spelled as the members are, Agression
 * included; changing one would part it from any data keyed by the old name.
 */
#include "vehicles/AnimalStats.h"

#include "platform/Describe.h"

void AnimalStats::Describe(TypeInfo<AnimalStats>& t) {
    using M = AnimalStats;
    t.Field("SizeRelative", &M::SizeRelative)
        .Field("HitPoints", &M::HitPoints)
        .Field("Meat", &M::Meat)
        .Field("Predator", &M::Predator)
        .Field("Agression", &M::Agression)
        .Field("FearFactor", &M::FearFactor)
        .Field("Stamina", &M::Stamina)
        .Field("Health", &M::Health)
        .Field("Energy", &M::Energy);
}

REGISTER_COMPONENT(AnimalStats);
