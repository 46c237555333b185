#pragma once
#include <vector>

#include "platform/Component.h"

// The six neighbour nations (factions 3 to 8), as far as the people see them: how many of their
// soldiers are in play and their bodies. Each is its own component type because the scene data
// names them; they share one shape, so they are declared together. Their armies and diplomacy are
// the rival powers' own.
#define NEIGHBOUR_MANAGER(T)                                                        \
    class T : public Component {                                                    \
    public:                                                                         \
        static T* Instance;                                                         \
        int Soldiers = 0;                                                           \
        std::vector<ObjectRef> SoldiersDeployed;                                    \
        void OnCreate() override;                                                   \
        void OnDestroy() override;                                                  \
        static void Describe(TypeInfo<T>& t);                                       \
    }

NEIGHBOUR_MANAGER(TunisiaManager);      // faction 3
NEIGHBOUR_MANAGER(AlgeriaManager);      // faction 4
NEIGHBOUR_MANAGER(NigerManager);        // faction 5
NEIGHBOUR_MANAGER(ChadManager);         // faction 6
NEIGHBOUR_MANAGER(SudanManager);        // faction 7
NEIGHBOUR_MANAGER(EgyptManager);        // faction 8

#undef NEIGHBOUR_MANAGER

// The tally of the neighbour of a faction code; both null for any other code or a missing manager.
struct NeighbourTally {
    int* Soldiers = nullptr;
    std::vector<ObjectRef>* SoldiersDeployed = nullptr;
};
NeighbourTally NeighbourTallyOf(int faction);
