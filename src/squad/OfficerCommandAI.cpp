/*
 * Runs the command loop of a living officer: each pass pulses the sensor, refreshes the goal,
 * looks for a support target and then may send the men forward. The goal is chosen before the
 * order goes out, so the order carries the newest CommandObjective. SoldiersUnderCommand is filled
 * from outside, by the sensor's trigger, and read here for counting and for giving orders. The
 * strings given to StartRoutine and Invoke match names listed in Describe, so a renamed method
 * must change in both places.
 */
#include "squad/OfficerCommandAI.h"

#include "artillery/ArtilleryManager.h"
#include "front/StrongholdManager.h"
#include "front/WarManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "squad/OfficerAI.h"

namespace {

constexpr float MainPeriod = 5.f;             // seconds between passes
constexpr float SensorMoment = 0.04f;         // seconds the command sensor stays on
constexpr int MenForAnAdvance = 5;
// Kept squared (225) to be compared with SquaredDistance directly, without a root.
constexpr float OrderReachSqr = 15.f * 15.f;  // men farther off stay where they are
constexpr std::size_t TargetsForSupport = 4;  // more enemies than this in sight call the guns
constexpr float SupportCooldown = 60.f;

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

// One null result covers an empty reference, an object without a SoldierMotor and a dead man, so
// callers test a single pointer.
SoldierMotor* LivingBody(const ObjectRef& man) {
    SoldierMotor* body = man ? man->GetComponent<SoldierMotor>() : nullptr;
    return body && !body->Dead ? body : nullptr;
}

// The enemy's strongholds of a sector 1 to 4 as placed in the scene; none elsewhere.
const std::vector<ObjectRef>* EnemyStrongholds(const StrongholdManager& s, int faction, int sector) {
    // Faction 1 faces the Union lists, any other number the Confederate ones. Sector 1 reads index
    // 0 and sector 4 index 3; the range is tested before the read, so sector 0 or 5 gives null.
    // The pointer is borrowed from the manager, not a copy.
    if (faction == 1) {
        const std::vector<ObjectRef>* lists[] = {&s.UnionStrongholdsSector1, &s.UnionStrongholdsSector2,
                                                 &s.UnionStrongholdsSector3, &s.UnionStrongholdsSector4};
        return sector >= 1 && sector <= 4 ? lists[sector - 1] : nullptr;
    }
    const std::vector<ObjectRef>* lists[] = {&s.ConfederateStrongholdsSector1, &s.ConfederateStrongholdsSector2,
                                             &s.ConfederateStrongholdsSector3, &s.ConfederateStrongholdsSector4};
    return sector >= 1 && sector <= 4 ? lists[sector - 1] : nullptr;
}

} // namespace

// So that no other officer takes him, his own body names this brain as his commander.
void OfficerCommandAI::OnStart() {
    StartRoutine("MainTimer");
    if (const OfficerAI* officer = RefOfficerAI.Get())
        if (SoldierMotor* body = officer->FromSoldierMotor.Get()) body->commandingOfficer = &GetObject();
}

// A missing brain or body counts as dead, which ends MainTimer instead of letting it wait for one.
bool OfficerCommandAI::OfficerAlive() const {
    const OfficerAI* officer = RefOfficerAI.Get();
    const SoldierMotor* body = officer ? officer->FromSoldierMotor.Get() : nullptr;
    return body && !body->Dead;
}

// Counted afresh at each call because the list keeps its dead: eight listed with four dead gives
// 4, too few for an advance.
int OfficerCommandAI::MenUnderCommand() const {
    int living = 0;
    for (const ObjectRef& man : SoldiersUnderCommand) living += LivingBody(man) ? 1 : 0;
    return living;
}

// It ends with him: a dead officer neither gathers, leads nor calls the guns.
Routine OfficerCommandAI::MainTimer() {
    for (;;) {
        // The wait comes first, so the first pass runs 5 s after the start, and the life check
        // below sees a death that happened during the wait.
        co_await Wait(MainPeriod);
        if (!OfficerAlive()) {
            Show(CommandDetection, false);
            co_return;
        }
        MainProcess();
    }
}

void OfficerCommandAI::MainProcess() {
    Show(CommandDetection, true);
    // The delayed call closes the pulse: 0.04 s in every 5 s, under one hundredth of the time.
    Invoke("CommandDetectColOff", SensorMoment);
    OfficerCommandTacticalAnalysis();
    ArtilleryAndAirSupportAnalysis();
    // The draw is made last, only when there are men and a goal. With the default factor of 0.01,
    // a draw of 0.5 sends the order and one of 0.005 holds it until a later pass. A goal kept from
    // an earlier pass is enough, even if no stronghold is in range now.
    if (MenUnderCommand() >= MenForAnAdvance && CommandObjective && Random::Value() > BaseAttackChanceFactor)
        IssueOrderToSoldiers();
}

void OfficerCommandAI::CommandDetectColOff() { Show(CommandDetection, false); }

// The nearest enemy stronghold wins (the first listed on a tie), and only one within range; when
// none is in range the last choice stands.
void OfficerCommandAI::OfficerCommandTacticalAnalysis() {
    const WarManager* war = WarManager::Instance;
    const StrongholdManager* strongholds = StrongholdManager::Instance;
    const OfficerAI* officer = RefOfficerAI.Get();
    // An early return here, or at the sector test below, leaves both the goal and the stored
    // distance as the last full look set them.
    if (!war || !strongholds || !officer) return;
    const std::vector<ObjectRef>* enemy = EnemyStrongholds(*strongholds, officer->Faction, war->ActiveSector);
    if (!enemy) return;
    const Vector3 own = officer->GetTransform().Position();
    // Squared like the distances it meets: the default 250 m becomes 62,500.
    const float rangeSqr = BaseAttackRange * BaseAttackRange;
    // A starting value above the expected distances, equal to 10 km squared. It stays in the field
    // when the list is empty or holds nothing nearer.
    DistanceToCommandObjectiveSqr = 100000000.f;
    for (const ObjectRef& point : *enemy) {
        if (!point) continue;
        const float d = SquaredDistance(point->GetTransform().Position(), own);
        if (d >= DistanceToCommandObjectiveSqr) continue;
        DistanceToCommandObjectiveSqr = d;
        // Each accepted point is nearer than the one before, so the last assignment is the nearest
        // in range. With points at 300, 200 and 220 m, the first only lowers the distance to
        // 90,000, the second (40,000) becomes the goal and the third is skipped.
        if (d < rangeSqr) CommandObjective = point;
    }
}

// At most one look a minute, whatever it finds. The mark is the middle of the living enemies in
// sight but the last one seen.
void OfficerCommandAI::ArtilleryAndAirSupportAnalysis() {
    const OfficerAI* officer = RefOfficerAI.Get();
    if (ArtilleryAirSupportCooldown || !officer) return;
    std::vector<Vector3> seen;
    for (const ObjectRef& target : officer->Targets)
        if (OfficerAI::LivingTarget(target.Get())) seen.push_back(target->GetTransform().Position());
    // At least five must be seen, which also keeps the divisor below at 4 or more.
    if (seen.size() > TargetsForSupport) {
        Vector3 sum(0.f);
        // Stops one short to match the divisor: of five positions the first four are summed and
        // divided by 4.
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) sum += seen[i];
        ArtAirSupportTargetArea = sum / static_cast<float>(seen.size() - 1);
        RequestArtillerySupport();
    }
    // Raised whether or not the guns were called; the delayed call is what lowers it again, and
    // without it no further look would happen.
    ArtilleryAirSupportCooldown = true;
    Invoke("ArtAirSupportCooldownOver", SupportCooldown);
}

// Reads ArtAirSupportTargetArea, so the mark must be set before the call. Without an artillery
// manager neither mark nor flare appears.
void OfficerCommandAI::RequestArtillerySupport() {
    const OfficerAI* officer = RefOfficerAI.Get();
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    if (!officer || !artillery) return;
    if (officer->Faction == 1) {
        // The position is written before the flag is raised, so the flag does not stand over an
        // old mark.
        artillery->MarkPosFIN = ArtAirSupportTargetArea;
        artillery->MarkPosActiveFIN = true;
        artillery->DelayMarkPosNullFIN();
        SpawnFlare(1);
    } else {
        artillery->MarkPosRUS = ArtAirSupportTargetArea;
        artillery->MarkPosActiveRUS = true;
        artillery->DelayMarkPosNullRUS();
        // The two branches use flare codes 1 and 3, the artillery flares; the air codes 2 and 4
        // are not requested here.
        SpawnFlare(3);
    }
}

void OfficerCommandAI::ArtAirSupportCooldownOver() { ArtilleryAirSupportCooldown = false; }

// Hands the current goal to the men near the officer and then to his own body, which needs no
// distance test.
void OfficerCommandAI::IssueOrderToSoldiers() {
    const OfficerAI* officer = RefOfficerAI.Get();
    if (!officer) return;
    const Vector3 own = officer->GetTransform().Position();
    for (const ObjectRef& man : SoldiersUnderCommand) {
        SoldierMotor* body = LivingBody(man);
        // A man at exactly 15 m already stays behind. The null test comes first, as it also proves
        // that the reference can be followed.
        if (!body || SquaredDistance(man->GetTransform().Position(), own) >= OrderReachSqr) continue;
        // The goal is set before the state change, so the body has it when Opmode3 runs.
        body->CommandObjective = CommandObjective;
        body->Opmode3();
    }
    if (SoldierMotor* body = officer->FromSoldierMotor.Get()) {
        body->CommandObjective = CommandObjective;
        body->Opmode3();
    }
}

void OfficerCommandAI::SpawnFlare(int type) {
    const TemplateRef* flares[] = {&ArtillerySupportFlareFIN, &AirSupportFlareFIN, &ArtillerySupportFlareRUS,
                                   &AirSupportFlareRUS};
    // The code is checked before it is used as an index (1 reads entry 0). With an unset template
    // nothing is lit and SignalFlare keeps the earlier flare.
    if (type < 1 || type > 4 || !*flares[type - 1]) return;
    SignalFlare = Instantiate(*flares[type - 1], ArtAirSupportTargetArea, Quaternion(1.f, 0.f, 0.f, 0.f));
}

void OfficerCommandAI::Describe(TypeInfo<OfficerCommandAI>& t) {
    t.Field("RefOfficerAI", &OfficerCommandAI::RefOfficerAI)
        .Field("SoldiersUnderCommand", &OfficerCommandAI::SoldiersUnderCommand)
        .Field("CommandObjective", &OfficerCommandAI::CommandObjective)
        .Field("DistanceToCommandObjectiveSqr", &OfficerCommandAI::DistanceToCommandObjectiveSqr)
        .Field("CommandDetection", &OfficerCommandAI::CommandDetection)
        .Field("BaseAttackRange", &OfficerCommandAI::BaseAttackRange)
        .Field("BaseAttackChanceFactor", &OfficerCommandAI::BaseAttackChanceFactor)
        .Field("ArtAirSupportTargetArea", &OfficerCommandAI::ArtAirSupportTargetArea)
        .Field("ArtilleryAirSupportCooldown", &OfficerCommandAI::ArtilleryAirSupportCooldown)
        .Field("ArtillerySupportFlareFIN", &OfficerCommandAI::ArtillerySupportFlareFIN)
        .Field("AirSupportFlareFIN", &OfficerCommandAI::AirSupportFlareFIN)
        .Field("ArtillerySupportFlareRUS", &OfficerCommandAI::ArtillerySupportFlareRUS)
        .Field("AirSupportFlareRUS", &OfficerCommandAI::AirSupportFlareRUS)
        .Field("SignalFlare", &OfficerCommandAI::SignalFlare)
        .Routine("MainTimer", &OfficerCommandAI::MainTimer)
        .Method("MainProcess", &OfficerCommandAI::MainProcess)
        .Method("CommandDetectColOff", &OfficerCommandAI::CommandDetectColOff)
        .Method("OfficerCommandTacticalAnalysis", &OfficerCommandAI::OfficerCommandTacticalAnalysis)
        .Method("ArtilleryAndAirSupportAnalysis", &OfficerCommandAI::ArtilleryAndAirSupportAnalysis)
        .Method("RequestArtillerySupport", &OfficerCommandAI::RequestArtillerySupport)
        .Method("ArtAirSupportCooldownOver", &OfficerCommandAI::ArtAirSupportCooldownOver)
        .Method("IssueOrderToSoldiers", &OfficerCommandAI::IssueOrderToSoldiers);
}

REGISTER_COMPONENT(OfficerCommandAI);
