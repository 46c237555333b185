/*
 * Runs the six neighbour nations from one set of function templates, with TraitsOf supplying the
 * values in which they differ. Each manager has two endless loops: every 10 s MainStep drops dead
 * soldier entries and, at war, may start a strike and raise convoys; every 240 s RecruitmentStep
 * raises the soldier caps, then shares recruits and vehicles among the barracks. A strike moves on
 * through delayed calls by name: warning, launch, then two bomb releases. The macros stamp the
 * templates into each class and register it, and NeighbourTallyOf turns a faction number into
 * pointers to that nation's fields.
 */
#include "rivals/NeighbourManagers.h"

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/AirplaneMotor.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/IntelManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/EconomyHelpers.h"
#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "vehicles/TankControl.h"

namespace {

// Where a flyover strike comes from: the leader at the player + Fixed + (s, h, 0) or (0, h, s),
// turned by Yaw to face him, the wingman at the leader + Wingman.
struct Approach {
    Vector3 Fixed;
    // Puts the random sideways offset s on the axis that Fixed leaves at zero, so the spread does
    // not alter the 400 m the strike starts out at: true when Fixed runs along z, false when it
    // runs along x.
    bool SpreadOnX;
    float Yaw;
    // With FromWest, {-36, 2, 24} sets the wingman 36 m further back from the player than the
    // leader, 2 m higher and 24 m to the side.
    Vector3 Wingman;
    const char* Radar;                         // the second of the three warnings
};

// Everything in which the six differ but their fields.
struct NeighbourTraits {
    int Faction;
    // Where this is false the first recruits and vehicles come with the first RecruitmentStep, 240
    // s after the start.
    bool StartUpDistribution;                  // at scene start, unless resuming
    // A value of -1 turns off the convoys of RecruitmentStep alone; MainStep still raises them at
    // war.
    int RecruitmentConvoys;                    // the recruitment step's convoy: -1 none, else at most this many light convoys first
    bool RemainderPlacedAtOnce;                // the vehicle remainder goes straight onto the ground
    const char* VehiclesLog;                   // the vehicle distribution's diagnostic line, or null
    const Approach* Strike;                    // null for a nation without aircraft
};

// Far above any real list size, so the test in RecruitmentStep passes and
// MaxArmyLightVehicleConvoys alone decides.
constexpr int NoLimit = 1 << 30;
constexpr float FarSqr = 640000.f;             // 800 m

const Approach FromWest{{-400.f, 0.f, 0.f}, false, 90.f, {-36.f, 2.f, 24.f},
                        "Radar detected enemy aircrafts heading towards your position from the West!"};
const Approach FromSouth{{0.f, 0.f, -400.f}, true, 0.f, {24.f, 2.f, -36.f},
                         "Radar detected enemy aircrafts heading towards your position from the South!"};
const Approach FromEast{{400.f, 0.f, 0.f}, false, -90.f, {36.f, 2.f, 24.f},
                        "Radar detected enemy aircrafts heading towards your position from the East!"};

// The overload is picked by the manager's static type and the argument itself is not read, so the
// shared templates reach their nation's values without a virtual call or a field in the class. A
// new nation needs its own overload, or the templates will not compile for it.
const NeighbourTraits& TraitsOf(const TunisiaManager&) {
    static const NeighbourTraits t{3, true, 2, false, "TUN Vehicles Spawn ", &FromWest};
    return t;
}
const NeighbourTraits& TraitsOf(const AlgeriaManager&) {
    static const NeighbourTraits t{4, true, NoLimit, false, nullptr, &FromSouth};
    return t;
}
const NeighbourTraits& TraitsOf(const NigerManager&) {
    static const NeighbourTraits t{5, false, -1, false, nullptr, nullptr};
    return t;
}
// The one nation whose leftover vehicles skip the simulated count; see the remainder branch in
// DistributeVehicles.
const NeighbourTraits& TraitsOf(const ChadManager&) {
    static const NeighbourTraits t{6, false, -1, true, nullptr, nullptr};
    return t;
}
const NeighbourTraits& TraitsOf(const SudanManager&) {
    static const NeighbourTraits t{7, false, -1, false, nullptr, nullptr};
    return t;
}
const NeighbourTraits& TraitsOf(const EgyptManager&) {
    static const NeighbourTraits t{8, true, NoLimit, false, nullptr, &FromEast};
    return t;
}

// Asked afresh at each use; the manager keeps no copy of the war state that could go stale between
// two steps.
template <typename T> bool AtWar(const T& m) { return MinistryOfForeignAffairsManager::CheckFactionWarState(TraitsOf(m).Faction); }

// Stays squared to save the root, so compare it with squared limits such as FarSqr.
float DistanceSqrToPlayer(const Vector3& at) {
    const Vector3 d = at - PlayerMotor::PlayerPos;
    return glm::dot(d, d);
}

// share times to every barracks in order, then the remainder to any barracks but the last.
template <typename Give> void Distribute(int count, const std::vector<Ref<ArmyBarracksControl>>& barracks, Give give) {
    // Callers must return early on an empty list, since n is a divisor here and the bound of the
    // random pick below.
    const int n = static_cast<int>(barracks.size());
    // With 17 to give and 5 barracks, share is 3 and remainder 2. A negative count hands out
    // nothing: -7 over 3 gives share -2 and remainder -1, and neither loop runs.
    const int share = count / n;
    const int remainder = count - share * n;
    // A barracks that has gone forfeits its share; it is not passed on to the others.
    for (const Ref<ArmyBarracksControl>& b : barracks)
        for (int i = 0; i < share; ++i)
            if (b) give(*b, false);
    // Each pick is independent, so one barracks may get several of the remainder. With a single
    // barracks the remainder is 0 and no pick is made.
    for (int i = 0; i < remainder; ++i)
        if (ArmyBarracksControl* b = barracks[Random::Range(0, n - 1)].Get()) give(*b, true);
}

template <typename T> void Start(T& m) {
    // A resumed game skips the start-up distribution, which would otherwise add fresh recruits on
    // top of those being restored.
    const bool resuming = LoadManager::Instance && LoadManager::Instance->LoadingGame;
    // A frame on, when every barracks of the scene has joined.
    if (TraitsOf(m).StartUpDistribution && !resuming) m.Invoke("SimulatedRecruitsDistribute", 0.f);
    m.StartRoutine("MainTimer");
    m.StartRoutine("RecruitmentTimer");
}

// The growth compounds because each step starts from the cap the last one left: a cap of 100 gains
// 5 and becomes 105, and the next 5 % is taken from 105.
template <typename T> void IncreaseCaps(T& m) {
    for (int* cap : {&m.MaxSoldiersPeace, &m.MaxSoldiersWar})
        *cap += economy::RoundEven(static_cast<float>(*cap) * 0.05f);
}

template <typename T> void DistributeRecruits(T& m) {
    if (m.ArmyBarracks.empty()) return;
    // War and peace have separate caps, so an outbreak of war can widen the gap at once, without
    // any growth step.
    const int cap = AtWar(m) ? m.MaxSoldiersWar : m.MaxSoldiersPeace;
    // Calls up a share of the gap between cap and living soldiers: cap 200, 120 alive and a
    // DraftRate of 0.25 give 20 recruits. With more alive than the cap the result is negative and
    // Distribute hands out nothing.
    m.Recruits = economy::RoundEven(m.DraftRate * static_cast<float>(cap - m.Soldiers));
    Distribute(m.Recruits, m.ArmyBarracks, [&m](ArmyBarracksControl& b, bool) {
        // A full barracks turns its recruit away and nobody else gets him, so Recruits may be
        // higher than the number really added. Stationed and simulated soldiers both take up room.
        if (static_cast<int>(b.SoldierStationed.size()) + b.SoldiersSimulated >= b.MaxSoldiers) return;
        // The two counts rise together: the barracks' own says where the recruits are, the
        // manager's is the sum over the nation.
        ++b.SoldiersSimulated;
        ++m.SoldiersSimulated;
    });
}

template <typename T> void DistributeVehicles(T& m) {
    if (m.ArmyBarracks.empty()) return;
    const float placed = static_cast<float>(m.LightVehiclesDeployed.size());
    // At peace only a quarter of the maximum is wanted: with MaxLightVehicles 40 the quota is 10,
    // and 3 entries in LightVehiclesDeployed leave 7 to hand out.
    const float quota = AtWar(m) ? static_cast<float>(m.MaxLightVehicles) : static_cast<float>(m.MaxLightVehicles) * 0.25f;
    m.Vehicles = economy::RoundEven(quota - placed);
    const NeighbourTraits& traits = TraitsOf(m);
    if (traits.VehiclesLog) Log::Write(traits.VehiclesLog, m.Vehicles);
    Distribute(m.Vehicles, m.ArmyBarracks, [&m, &traits](ArmyBarracksControl& b, bool remainder) {
        // Applies only to the leftover after even sharing. With 7 vehicles and 3 barracks, 2 each
        // are counted as simulated and the seventh is placed through the barracks at once, without
        // raising either count here.
        if (remainder && traits.RemainderPlacedAtOnce) {
            b.SpawnOrderedLightVehicle();
            return;
        }
        ++b.LightVehiclesSimulated;
        ++m.LightVehiclesSimulated;
    });
}

Object* RaiseConvoy(const TemplateRef& prefab, const Vector3& at, ObjectRef& last, std::vector<Ref<ArmyNavi>>& list) {
    Object* convoy = Instantiate(prefab, at, Quaternion(1.f, 0.f, 0.f, 0.f));
    // On failure both the last-raised reference and the list stay as they were.
    if (!convoy) return nullptr;
    last = convoy;
    // A convoy whose object carries no ArmyNavi still enters the scene but is not listed, so it
    // does not count towards the cap.
    if (ArmyNavi* navi = convoy->GetComponent<ArmyNavi>()) list.emplace_back(navi);
    return convoy;
}

// One call may take the list past its cap: the cap is tested once, before the walk.
template <typename T> void RaiseLightConvoys(T& m) {
    // With a cap of 4, three convoys listed and five distant barracks, the walk raises five and
    // leaves eight. War is not tested here; the timed steps do that before they call.
    if (static_cast<int>(m.LightVehicleArmyConvoys.size()) >= m.MaxArmyLightVehicleConvoys) return;
    if (!m.LightVehicleArmyConvoyPrefab) return;
    for (std::size_t i = 0; i < m.ArmyBarracks.size(); ++i) {
        const ArmyBarracksControl* b = m.ArmyBarracks[i].Get();
        if (!b) continue;
        const Vector3 at = b->GetTransform().Position();
        // Barracks within 800 m of the player are passed over, so no convoy appears close to him;
        // the others still send theirs.
        if (DistanceSqrToPlayer(at) > FarSqr) RaiseConvoy(m.LightVehicleArmyConvoyPrefab, at, m.LightVehicleArmyConvoy, m.LightVehicleArmyConvoys);
    }
}

// As many as it has tank barracks, all at the first, and none while the player is near its first
// infantry barracks; a nation without one cannot make that test and raises none.
template <typename T> void RaiseTankConvoys(T& m) {
    // Like the light convoys, the cap is read once: a cap of 2 with one listed and three tank
    // barracks can end at four.
    if (static_cast<int>(m.TankArmyConvoys.size()) >= m.MaxArmyTankConvoys) return;
    if (!m.TankArmyConvoyPrefab || m.ArmyBarracks.empty()) return;
    // The loop only sets how many are raised; i picks no barracks, since both positions come from
    // the first entries.
    for (std::size_t i = 0; i < m.TankBarracks.size(); ++i) {
        const ArmyBarracksControl* first = m.ArmyBarracks[0].Get();
        if (!first) return;
        const Vector3 infantryAt = first->GetTransform().Position();
        if (DistanceSqrToPlayer(infantryAt) <= FarSqr) continue;
        const ArmyTankBarracksControl* tanks = m.TankBarracks[0].Get();
        // If the first tank barracks has gone, the convoy starts from the infantry barracks that
        // was just tested for distance.
        const Vector3 at = tanks ? tanks->GetTransform().Position() : infantryAt;
        RaiseConvoy(m.TankArmyConvoyPrefab, at, m.TankArmyConvoy, m.TankArmyConvoys);
    }
}

template <typename T> void CleanUpSoldiers(T& m) {
    // Walks backwards because an erase shifts only the entries behind it, which have been visited
    // already; going forwards would skip the one that moves into the gap. Testing i before the
    // decrement keeps the unsigned index from wrapping, also on an empty list.
    for (std::size_t i = m.SoldiersDeployed.size(); i-- > 0;)
        if (!m.SoldiersDeployed[i]) m.SoldiersDeployed.erase(m.SoldiersDeployed.begin() + static_cast<std::ptrdiff_t>(i));
}

template <typename T> void MainStep(T& m) {
    m.SoldiersDeployedCleanUp();
    // Settled at compile time: classes without the flyover fields drop the whole block, which
    // would not compile for them.
    if constexpr (requires { m.FlyoverAirstrikeCoolingDown; }) {
        const PlayerMotor* player = PlayerMotor::Instance;
        // A missing player counts as not flying, so the strike is not held back by it.
        const bool flying = player && player->Flying;
        // The random draw stands last and is made only when all else allows a strike. At 2 % per
        // 10 s step the wait averages 50 steps, about 500 s of war.
        if (!flying && AtWar(m) && m.AircraftsSimulated >= 0 && !m.FlyoverAirstrikeCoolingDown && Random::Value() < 0.02f) {
            // Set before the warning goes out, so the next step, 10 s on, cannot announce a second
            // strike while the first, up to 30 s away, is still pending.
            m.FlyoverAirstrikeCoolingDown = true;
            m.FlyoverAirstrike();
        }
    }
    // The raising methods do not ask about war, so this test is what keeps a nation at peace from
    // sending convoys. The size is compared first, which spares the ministry a query when the list
    // is full.
    if (static_cast<int>(m.LightVehicleArmyConvoys.size()) < m.MaxArmyLightVehicleConvoys && AtWar(m)) m.RaiseLightVehicleArmyConvoy();
    if (static_cast<int>(m.TankArmyConvoys.size()) < m.MaxArmyTankConvoys && AtWar(m)) m.RaiseArmyTankConvoy();
}

template <typename T> void RecruitmentStep(T& m) {
    // The caps must grow first: the recruits handed out next are measured against the new cap.
    m.MaxSoldiersIncrease();
    m.SimulatedRecruitsDistribute();
    m.LightVehiclesDistribute();
    const int most = TraitsOf(m).RecruitmentConvoys;
    if (most < 0 || !AtWar(m) || !m.LightVehicleArmyConvoyPrefab) return;
    // The comparison includes the limit, so with 2 the step still raises when two convoys are
    // listed and stops at three. RaiseLightConvoys then applies the nation's own cap as well.
    if (static_cast<int>(m.LightVehicleArmyConvoys.size()) <= most) m.RaiseLightVehicleArmyConvoy();
}

template <typename T> void AnnounceStrike(T& m) {
    switch (Random::RangeInclusive(1, 3)) {
    case 1: PostIntel(100, "Enemy MIGs incoming!"); break;
    // This text names a compass direction, so it has to agree with the Fixed offset of the same
    // Approach.
    case 2: PostIntel(100, TraitsOf(m).Strike->Radar); break;
    default: PostIntel(100, "Low flying MIGs spotted! Take cover!"); break;
    }
    // The launch position is worked out when the delayed call runs, not now, so running from the
    // spot after the warning does not shake off the planes.
    m.Invoke("FlyoverAirstrikeExecute", Random::Range(5.f, 30.f));
}

Object* LaunchFighter(const TemplateRef& prefab, const Vector3& at, const Quaternion& facing, std::vector<Ref<AirplaneControl>>& deployed) {
    Object* plane = Instantiate(prefab, at, facing);
    if (!plane) return nullptr;
    // The plane appears in mid-air, so its engine is started and its throttle set to 1 right away.
    // Each part is optional, and a plane without an AirplaneControl is not listed as deployed.
    if (AirplaneAI* pilot = plane->GetComponent<AirplaneAI>()) pilot->EngineStartAI();
    if (AirplaneMotor* motor = plane->GetComponent<AirplaneMotor>()) motor->EngineThrottle = 1.f;
    if (AirplaneControl* control = plane->GetComponent<AirplaneControl>()) deployed.emplace_back(control);
    return plane;
}

template <typename T> void ExecuteStrike(T& m) {
    const Approach& a = *TraitsOf(m).Strike;
    // One height and one sideways offset serve both planes, which keeps the formation fixed by
    // Wingman.
    const float h = Random::Range(50.f, 70.f);
    const float s = static_cast<float>(Random::Range(-50, 50));
    // From the west with the player at (1000, 0, 200), h 60 and s 10, the leader starts at (600,
    // 60, 210) and the wingman at (564, 62, 234).
    const Vector3 lead = PlayerMotor::PlayerPos + a.Fixed + Vector3(a.SpreadOnX ? s : 0.f, h, a.SpreadOnX ? 0.f : s);
    const Quaternion facing = Math::Euler(Vector3(0.f, a.Yaw, 0.f));
    if (m.MIG23) {
        m.Aircraft1 = LaunchFighter(m.MIG23, lead, facing, m.AircraftsDeployed);
        m.Aircraft2 = LaunchFighter(m.MIG23, lead + a.Wingman, facing, m.AircraftsDeployed);
    }
    // Each call makes both planes release, so a pair that survives drops twice. The two delay
    // windows do not overlap, which keeps the first release at least about 0.1 s ahead of the
    // second.
    m.Invoke("SpawnedFightersDropBombs", Random::Range(3.f, 4.f));
    m.Invoke("SpawnedFightersDropBombs", Random::Range(4.1f, 5.f));
}

// A fighter shot down before its release drops nothing.
void Release(const ObjectRef& aircraft) {
    // Seconds pass between launch and release, so the reference may be empty by now.
    AirplaneControl* control = aircraft ? aircraft->GetComponent<AirplaneControl>() : nullptr;
    if (control && !control->Destroyed) control->BombDrop();
}

} // namespace

// Defines the members of class T. SHORT is pasted into the template field names, AIR_FORCE is the
// name of a macro called with T, and IN_CONVOYS is an extra Field call or nothing. The helpers and
// macros further down need only exist before the expansions. Names passed to Invoke and
// StartRoutine are strings, so they must change together with those in Describe. OnDestroy clears
// Instance only if it still points to this object, so an old manager cannot wipe out its
// successor.
#define NEIGHBOUR_MANAGER_DEFINITIONS(T, SHORT, AIR_FORCE, IN_CONVOYS)              \
    T* T::Instance = nullptr;                                                       \
    void T::OnCreate() { Instance = this; }                                         \
    void T::OnStart() { Start(*this); }                                             \
    void T::OnDestroy() {                                                           \
        if (Instance == this) Instance = nullptr;                                   \
    }                                                                               \
    void T::MaxSoldiersIncrease() { IncreaseCaps(*this); }                          \
    void T::SimulatedRecruitsDistribute() { DistributeRecruits(*this); }            \
    void T::LightVehiclesDistribute() { DistributeVehicles(*this); }                \
    void T::RaiseLightVehicleArmyConvoy() { RaiseLightConvoys(*this); }             \
    void T::RaiseArmyTankConvoy() { RaiseTankConvoys(*this); }                      \
    void T::CityLostToQuelmira(CityControl& city) { RecordOccupiedCity(city); }     \
    void T::SoldiersDeployedCleanUp() { CleanUpSoldiers(*this); }                   \
    Routine T::MainTimer() {                                                        \
        for (;;) {                                                                  \
            co_await Wait(10.f);                                                    \
            MainStep(*this);                                                        \
        }                                                                           \
    }                                                                               \
    Routine T::RecruitmentTimer() {                                                 \
        for (;;) {                                                                  \
            co_await Wait(240.f);                                                   \
            RecruitmentStep(*this);                                                 \
        }                                                                           \
    }                                                                               \
    AIR_FORCE(T)                                                                    \
    void T::Describe(TypeInfo<T>& t) {                                              \
        using Self [[maybe_unused]] = T;                                            \
        t.Field("PlayerNearCity", &T::PlayerNearCity)                               \
            .Field("PlayerDistanceToCity", &T::PlayerDistanceToCity)                \
            .Field("Soldiers", &T::Soldiers)                                        \
            .Field("SoldiersSimulated", &T::SoldiersSimulated)                      \
            .Field("LightVehiclesSimulated", &T::LightVehiclesSimulated)            \
            .Field("MaxSoldiersPeace", &T::MaxSoldiersPeace)                        \
            .Field("MaxSoldiersWar", &T::MaxSoldiersWar)                            \
            .Field("DraftRate", &T::DraftRate)                                      \
            .Field("MaxLightVehicles", &T::MaxLightVehicles)                        \
            .Field("MaxArmyLightVehicleConvoys", &T::MaxArmyLightVehicleConvoys)    \
            .Field("MaxArmyTankConvoys", &T::MaxArmyTankConvoys)                    \
            .Field("Cities", &T::Cities).NoNullItems()                              \
            .Field("ArmyBarracks", &T::ArmyBarracks)                                \
            .Field("TankBarracks", &T::TankBarracks)                                \
            .Field("ArtilleryBarracks", &T::ArtilleryBarracks)                      \
            .Field("LightVehicleArmyConvoys", &T::LightVehicleArmyConvoys)          \
            .Field("TankArmyConvoys", &T::TankArmyConvoys)                          \
            .Field("ArtilleryArmyConvoys", &T::ArtilleryArmyConvoys)                \
            .Field("InfantryArmies", &T::InfantryArmies)                            \
            .Field("SoldiersDeployed", &T::SoldiersDeployed)                        \
            .Field("LightVehiclesDeployed", &T::LightVehiclesDeployed)              \
            IN_CONVOYS                                                              \
            .Field("TanksDeployed", &T::TanksDeployed)                              \
            .Field("ArtilleryDeployed", &T::ArtilleryDeployed)                      \
            .Field("AircraftsDeployed", &T::AircraftsDeployed)                      \
            .Field("PoliceOfficer_" #SHORT, &T::PoliceOfficer_##SHORT)              \
            .Field("SoldierMG_" #SHORT, &T::SoldierMG_##SHORT)                      \
            .Field("SoldierRPG7_" #SHORT, &T::SoldierRPG7_##SHORT)                  \
            .Field("Recruits", &T::Recruits)                                        \
            .Field("Vehicles", &T::Vehicles)                                        \
            .Field("LightVehicleArmyConvoyPrefab", &T::LightVehicleArmyConvoyPrefab) \
            .Field("TankArmyConvoyPrefab", &T::TankArmyConvoyPrefab)                \
            .Field("LightVehicleArmyConvoy", &T::LightVehicleArmyConvoy)            \
            .Field("TankArmyConvoy", &T::TankArmyConvoy);                           \
        t.Method("SimulatedRecruitsDistribute", &T::SimulatedRecruitsDistribute)    \
            .Method("LightVehiclesDistribute", &T::LightVehiclesDistribute)         \
            .Method("RaiseLightVehicleArmyConvoy", &T::RaiseLightVehicleArmyConvoy) \
            .Method("RaiseArmyTankConvoy", &T::RaiseArmyTankConvoy);                \
        t.Routine("MainTimer", &T::MainTimer).Routine("RecruitmentTimer", &T::RecruitmentTimer); \
        DescribeAirForce(t);                                                        \
    }                                                                               \
    REGISTER_COMPONENT(T)

namespace {

// What every neighbour does alike with a city the home nation took from it.
void RecordOccupiedCity(CityControl& city) {
    CityManager* registry = CityManager::Instance;
    // A city already recorded is not added again, so being lost twice leaves one entry. Without a
    // CityManager nothing is recorded.
    if (!registry || economy::Contains(registry->CitiesOccupiedByQuelmira, &city)) return;
    registry->CitiesOccupiedByQuelmira.emplace_back(&city);
}

template <typename T> void DescribeAirForce(TypeInfo<T>& t) {
    // Tests for the same field as MainStep, so a class gets both the strike logic and its
    // registration, or neither.
    if constexpr (requires(T m) { m.FlyoverAirstrikeCoolingDown; }) {
        t.Field("AircraftsSimulated", &T::AircraftsSimulated)
            .Field("AirforceBarracks", &T::AirforceBarracks)
            .Field("MIG23", &T::MIG23)
            .Field("Aircraft1", &T::Aircraft1)
            .Field("Aircraft2", &T::Aircraft2)
            .Field("FlyoverAirstrikeCoolingDown", &T::FlyoverAirstrikeCoolingDown);
        // The launch and the bomb release are reached through Invoke by these names.
        t.Method("FlyoverAirstrike", &T::FlyoverAirstrike)
            .Method("FlyoverAirstrikeExecute", &T::FlyoverAirstrikeExecute)
            .Method("SpawnedFightersDropBombs", &T::SpawnedFightersDropBombs)
            .Method("FlyoverAirstrikeCooldownOver", &T::FlyoverAirstrikeCooldownOver);
    }
}

} // namespace

// Supplies the members that NEIGHBOUR_AIR_FORCE declares in the header, so a class must use the
// flying variant in both places or in neither.
#define NEIGHBOUR_AIR_FORCE(T)                                                      \
    void T::FlyoverAirstrike() { AnnounceStrike(*this); }                           \
    void T::FlyoverAirstrikeExecute() { ExecuteStrike(*this); }                     \
    void T::SpawnedFightersDropBombs() {                                            \
        Release(Aircraft1);                                                         \
        Release(Aircraft2);                                                         \
    }                                                                               \
    void T::FlyoverAirstrikeCooldownOver() { FlyoverAirstrikeCoolingDown = false; }
#define NEIGHBOUR_NO_AIR_FORCE(T)
// Takes no T, so it names the class through the Self alias that Describe sets up; the alias is
// marked maybe_unused for the nations that leave this argument empty.
#define NEIGHBOUR_IN_CONVOYS_FIELD .Field("LightVehiclesInConvoys", &Self::LightVehiclesInConvoys)

// The last two arguments must match the class declaration in the header: a field registered here
// but not declared there does not compile.
NEIGHBOUR_MANAGER_DEFINITIONS(TunisiaManager, TUN, NEIGHBOUR_AIR_FORCE, NEIGHBOUR_IN_CONVOYS_FIELD);
NEIGHBOUR_MANAGER_DEFINITIONS(AlgeriaManager, ALG, NEIGHBOUR_AIR_FORCE, NEIGHBOUR_IN_CONVOYS_FIELD);
NEIGHBOUR_MANAGER_DEFINITIONS(NigerManager, NIR, NEIGHBOUR_NO_AIR_FORCE, );
NEIGHBOUR_MANAGER_DEFINITIONS(ChadManager, CHA, NEIGHBOUR_NO_AIR_FORCE, );
NEIGHBOUR_MANAGER_DEFINITIONS(SudanManager, SUD, NEIGHBOUR_NO_AIR_FORCE, );
// Has aircraft but no LightVehiclesInConvoys field, hence the empty last argument.
NEIGHBOUR_MANAGER_DEFINITIONS(EgyptManager, EGY, NEIGHBOUR_AIR_FORCE, );

#undef NEIGHBOUR_IN_CONVOYS_FIELD
#undef NEIGHBOUR_NO_AIR_FORCE
#undef NEIGHBOUR_AIR_FORCE
#undef NEIGHBOUR_MANAGER_DEFINITIONS

namespace {
// The template fields carry a nation's suffix in their names, so they come in as member pointers;
// the other fields are named alike in all six classes. The result points into the living manager
// and must not be kept beyond its lifetime.
template <typename T> NeighbourTally TallyOf(const TemplateRef T::*mg, const TemplateRef T::*rpg7) {
    T* m = T::Instance;
    if (!m) return {};
    // Filled by position, so the order must follow NeighbourTally. Several members share a type,
    // and swapping Soldiers with SoldiersSimulated, for example, would still compile.
    return {&m->Soldiers,
            &m->SoldiersDeployed,
            &m->Cities,
            &m->PlayerNearCity,
            &m->PlayerDistanceToCity,
            &(m->*mg),
            &(m->*rpg7),
            [](CityControl& city) {
                // A lambda that becomes a plain function pointer cannot capture m, so it looks the
                // manager up again and does nothing if it has gone since.
                if (T::Instance) T::Instance->CityLostToQuelmira(city);
            },
            &m->ArmyBarracks,
            &m->SoldiersSimulated,
            &m->LightVehiclesDeployed,
            &m->LightVehiclesSimulated,
            &m->LightVehicleArmyConvoys,
            &m->TankArmyConvoys,
            &m->InfantryArmies};
}
} // namespace

// Turns a run-time code into a compile-time type. The codes must agree with the Faction values in
// TraitsOf. Callers have to test the pointers, as any other code, such as 12, yields nulls.
NeighbourTally NeighbourTallyOf(int faction) {
    switch (faction) {
    case 3: return TallyOf<TunisiaManager>(&TunisiaManager::SoldierMG_TUN, &TunisiaManager::SoldierRPG7_TUN);
    case 4: return TallyOf<AlgeriaManager>(&AlgeriaManager::SoldierMG_ALG, &AlgeriaManager::SoldierRPG7_ALG);
    case 5: return TallyOf<NigerManager>(&NigerManager::SoldierMG_NIR, &NigerManager::SoldierRPG7_NIR);
    case 6: return TallyOf<ChadManager>(&ChadManager::SoldierMG_CHA, &ChadManager::SoldierRPG7_CHA);
    case 7: return TallyOf<SudanManager>(&SudanManager::SoldierMG_SUD, &SudanManager::SoldierRPG7_SUD);
    case 8: return TallyOf<EgyptManager>(&EgyptManager::SoldierMG_EGY, &EgyptManager::SoldierRPG7_EGY);
    default: return {};
    }
}
