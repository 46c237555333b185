#pragma once
#include "platform/Component.h"

class Text;

// The result screen of a decided sector: each side's banners and statistics panel, the medal drawn
// with its rewards, and the way on: the next mission, a retry, or playing on after a victory.
// Showing the banners is WinManager's; the buttons are wired in the scene data.
class WinUI : public Component {
public:
    static WinUI* Instance;

    ObjectRef VictoryUI;                               // the root; not switched by code
    ObjectRef WinLossScreenCSA, WinLossScreenUnion;    // statistics panels
    ObjectRef VictoryScreenCSA, VictoryScreenUnion;
    ObjectRef LossScreenCSA, LossScreenUnion;

    Ref<Text> InfantryLossesCSA, ArtilleryLossesCSA, CavalryLossesCSA;
    Ref<Text> InfantryKillsCSA, ArtilleryKillsCSA, CavalryKillsCSA;
    Ref<Text> InfantryLossesUnion, ArtilleryLossesUnion, CavalryLossesUnion;
    Ref<Text> InfantryKillsUnion, ArtilleryKillsUnion, CavalryKillUnion;

    ObjectRef MedalCSA_Gold, MedalCSA_Silver, MedalCSA_Bronze;
    ObjectRef MedalUnion_Gold, MedalUnion_Silver, MedalUnion_Bronze;

    void OnCreate() override;
    void OnDestroy() override;

    // By name: the statistics of a won sector.
    void UpdateWinStats();
    // Only a victory marks the sector won in the store.
    void UpdateWinStats(bool victory);

    void NewSectorButtonCLick();
    void RetryButtonCLick();
    void KeepPlayingButtonCLick();

    static void Describe(TypeInfo<WinUI>& t);
};
