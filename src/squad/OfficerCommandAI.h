#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class OfficerAI;

// An officer's command brain, beside his fighting brain (OfficerAI): every 5 s it takes under his
// command the soldiers of his side that its sensor (OfficerCommandDetect) finds close to him, picks
// the nearest enemy stronghold of the active sector within his attack range and, with five men,
// leads those near him onto it; when his fighting brain sees many enemies it marks their ground for
// his side's guns and lights a flare there. It only chooses goals and sets states; it ends with him.
class OfficerCommandAI : public Component {
public:
    Ref<OfficerAI> RefOfficerAI;
    std::vector<ObjectRef> SoldiersUnderCommand;   // only grows; the dead and gone stay listed but count for nothing
    ObjectRef CommandObjective;                    // the enemy stronghold to attack
    float DistanceToCommandObjectiveSqr = 0.f;     // m², the nearest found by the last look
    ObjectRef CommandDetection;                    // the command sensor, a switched-off child
    float BaseAttackRange = 250.f;                 // metres
    float BaseAttackChanceFactor = 0.01f;          // the advance goes out when a draw is above it
    Vector3 ArtAirSupportTargetArea{0.f};          // the support mark
    bool ArtilleryAirSupportCooldown = false;      // the support look waits
    TemplateRef ArtillerySupportFlareFIN, AirSupportFlareFIN, ArtillerySupportFlareRUS, AirSupportFlareRUS;
    ObjectRef SignalFlare;                         // the flare lit last

    void OnStart() override;

    Routine MainTimer();
    void MainProcess();
    void CommandDetectColOff();
    void OfficerCommandTacticalAnalysis();
    void ArtilleryAndAirSupportAnalysis();
    void RequestArtillerySupport();
    void ArtAirSupportCooldownOver();
    void IssueOrderToSoldiers();
    // 1 artillery side 1, 2 air side 1, 3 artillery side 2, 4 air side 2; any other code lights nothing.
    void SpawnFlare(int type);

    static void Describe(TypeInfo<OfficerCommandAI>& t);

private:
    bool OfficerAlive() const;
    int MenUnderCommand() const;                   // the living ones
};
