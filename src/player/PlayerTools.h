#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The tool belt: which tool the player holds (ActiveTool), the carried models that the HUD's tool
// buttons show and hide, the reloadable launcher's rockets, the unlocked weapons, and taking mines
// from a crate and planting them.
class PlayerTools : public Component {
public:
    static PlayerTools* Instance;

    // 0 nothing, 1 hammer, 2 lamp, 3 sabre with revolver, 4 rifle, 5 binoculars, 6 land mine,
    // 7 sniper rifle, 8 automatic weapon, 9 flare pistol, 10 machine gun (Finnish side),
    // 11 missile launcher (Soviet side), 88 single-shot rocket launcher, 89 reloadable launcher
    int ActiveTool = 0;
    std::vector<bool> WeaponsToolsUnlocked;    // by tool code; past the end reads as locked

    ObjectRef Hammer, Rifles, Lamp, Saber, Musket, WhitworthRifle, HenryRepeater, SpencerRepeater;
    ObjectRef SuomiKP31, MP40, PPSh41, DP27, MG42;
    ObjectRef L39LahtiAT, PzB39AT, PTRD41AT;
    ObjectRef Panzerfaust, PanzerfaustRocket, PanzerschreckRPzB54;
    int PanzerschreckAmmo = 0;
    ObjectRef SA7;
    ObjectRef RevolverLeMat, RevolverColt, FlareGun;
    ObjectRef Skiis, BMWR75, UralM72;

    ObjectRef ActiveLandMineSupply;            // the crate whose trigger the player stands in
    ObjectRef LandMineTool;                    // the mine in hand
    TemplateRef LandMinePrefab;
    ObjectRef LandMine;                        // the mine planted last

    void OnCreate() override;
    void OnDestroy() override;

    bool WeaponUnlocked(int tool) const;
    void LandMineSupplyCrateNear();
    void TakeLandMine();
    void PlaceLandMine();

    static void Describe(TypeInfo<PlayerTools>& t);
};
