#include "rivals/NeighbourManagers.h"

#include "platform/Describe.h"

#define NEIGHBOUR_MANAGER_DEFINITIONS(T)                                            \
    T* T::Instance = nullptr;                                                       \
    void T::OnCreate() { Instance = this; }                                         \
    void T::OnDestroy() {                                                           \
        if (Instance == this) Instance = nullptr;                                   \
    }                                                                               \
    void T::Describe(TypeInfo<T>& t) {                                              \
        t.Field("Soldiers", &T::Soldiers).Field("SoldiersDeployed", &T::SoldiersDeployed); \
    }                                                                               \
    REGISTER_COMPONENT(T)

NEIGHBOUR_MANAGER_DEFINITIONS(TunisiaManager);
NEIGHBOUR_MANAGER_DEFINITIONS(AlgeriaManager);
NEIGHBOUR_MANAGER_DEFINITIONS(NigerManager);
NEIGHBOUR_MANAGER_DEFINITIONS(ChadManager);
NEIGHBOUR_MANAGER_DEFINITIONS(SudanManager);
NEIGHBOUR_MANAGER_DEFINITIONS(EgyptManager);

#undef NEIGHBOUR_MANAGER_DEFINITIONS

namespace {
template <typename T> NeighbourTally TallyOf() {
    if (!T::Instance) return {};
    return {&T::Instance->Soldiers, &T::Instance->SoldiersDeployed};
}
} // namespace

NeighbourTally NeighbourTallyOf(int faction) {
    switch (faction) {
    case 3: return TallyOf<TunisiaManager>();
    case 4: return TallyOf<AlgeriaManager>();
    case 5: return TallyOf<NigerManager>();
    case 6: return TallyOf<ChadManager>();
    case 7: return TallyOf<SudanManager>();
    case 8: return TallyOf<EgyptManager>();
    default: return {};
    }
}
