#pragma once
#include "platform/Component.h"

class Slider;

// Judges the battle in the active sector by one number, the Soviet side's share of it (0..1), mixed
// from both sides' deaths there and the strongholds each holds. Shows it on the bar and turns it
// into the player's victory or defeat once; the result screen itself is WinUI's. Nothing in the
// game refers to it: the scene data starts MainTimer.
class WinManager : public Component {
public:
    Ref<Slider> WinLooseBar;
    float TroopWinValue = 0.f;                 // the deaths term
    float StrongholdWinValue = 0.f;            // the strongholds term
    float WinValue = 0.f;                      // mean of the two terms
    float MinValue = 0.25f;                    // at or below: the Finnish side has won
    float MaxValue = 0.75f;                    // at or above: the Soviet side has won
    bool SectorWon = false;                    // decided for this scene; the bar stops
    float StrongholdCountCSA = 0.f;            // in the active sector at the last update
    float StrongholdCountUnion = 0.f;

    void OnStart() override;

    void UpdateWinLooseBar();
    void WinConditionCheck();
    void ConfederateVictory();
    void UnionVictory();
    void ConfederateLoss();
    void UnionLoss();
    void WinLossScreenOnCSA();
    void WinLossScreenOnUnion();

    Routine MainTimer();

    static void Describe(TypeInfo<WinManager>& t);

private:
    void Decide(bool unionSide, bool victory);
};
