#pragma once
#include <vector>

#include "platform/Component.h"

// Brings a battle scene into a playable state: slows time and switches gravity off for a moment so
// that the bodies settle, places the player for a new game, and when the scene starts restores a
// resumed save, readies the HUD and the player's horse for his army branch and decides whether the
// battle is a winter battle. It also holds each campaign
// sector's start location for the transfer menu.
class StartManager : public Component {
public:
    static StartManager* Instance;

    ObjectRef Player;                                      // moved by the start placement
    std::vector<ObjectRef> FinlandSectorStartLocations;    // by sector number
    std::vector<ObjectRef> RussianSectorStartLocations;
    bool UserPlayerSceneLoc = false;                       // the player keeps the scene's place

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void GravityNormal();
    void PlayerStartLocationSet();
    void ZeroPopulation();
    void SetArmyBranch();

    static void Describe(TypeInfo<StartManager>& t);

private:
    void PlaceAtStart();                                   // the start place of the start year
};
