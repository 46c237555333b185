/*
 * Carries a land mine from crate to ground and answers whether a tool is unlocked.
 * LandMineSupplyCrateNear offers the crate's panel, TakeLandMine moves one mine from the crate
 * into his hand and puts other weapons away, and PlaceLandMine spawns the mine ahead of him and
 * empties the hand. The first two work on ActiveLandMineSupply and do nothing while it is unset;
 * placing does not look at the crate at all.
 */
#include "player/PlayerTools.h"

#include "frame/GameMainUI.h"
#include "infantry/LandmineControl.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/LandMineSupplyCrate.h"

PlayerTools* PlayerTools::Instance = nullptr;

void PlayerTools::OnCreate() { Instance = this; }

void PlayerTools::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Codes outside the list are answered before it is indexed. With seven entries, code 6 reads the
// last one, while -1, 7 and 88 all come back locked.
bool PlayerTools::WeaponUnlocked(int tool) const {
    return tool >= 0 && tool < static_cast<int>(WeaponsToolsUnlocked.size()) && WeaponsToolsUnlocked[tool];
}

void PlayerTools::LandMineSupplyCrateNear() {
    const auto* crate = ActiveLandMineSupply ? ActiveLandMineSupply->GetComponent<LandMineSupplyCrate>() : nullptr;
    GameMainUI* hud = GameMainUI::Instance;
    // An empty crate offers nothing. This method only ever shows the panel; TakeLandMine is what
    // hides it here.
    if (!crate || !hud || crate->MinesInCrate <= 0) return;
    // A man at a gun has his hands full.
    if (Shown(hud->CannonOperateUI)) return;
    Show(hud->LandMineSupplyCrateUI, true);
}

void PlayerTools::TakeLandMine() {
    auto* crate = ActiveLandMineSupply ? ActiveLandMineSupply->GetComponent<LandMineSupplyCrate>() : nullptr;
    if (!crate) return;                        // walked away from the crate: no mine out of thin air
    crate->MinesInCrate -= 1;
    GameMainUI* hud = GameMainUI::Instance;
    Show(LandMineTool, true);
    if (hud) {
        Show(hud->LandMineUI, true);
        Show(hud->LandMineSupplyCrateUI, false);
    }
    // Code 6 is the land mine. The models and panels below are put away so the mine takes their
    // place in hand and on the HUD.
    ActiveTool = 6;
    for (const ObjectRef* model : {&Musket, &WhitworthRifle, &Saber, &RevolverLeMat}) Show(*model, false);
    if (hud)
        for (const ObjectRef* panel : {&hud->MusketUI, &hud->SniperTextUI, &hud->OfficerUI, &hud->CannonUI})
            Show(*panel, false);
}

void PlayerTools::PlaceLandMine() {
    const Transform& belt = GetTransform();
    // The offsets follow the belt's own axes, so they turn and tilt with it. An upright belt at
    // (0, 1, 0) facing +z puts the mine at (0, 0.9, 1.5).
    const Vector3 spot = belt.Position() - belt.Up() * 0.1f + belt.Forward() * 1.5f;
    // With no prefab LandMine becomes null, forgetting the mine planted before; the panel and the
    // mine in hand are still hidden below.
    LandMine = LandMinePrefab ? ::Instantiate(LandMinePrefab, spot, Quaternion(1.f, 0.f, 0.f, 0.f)) : nullptr;
    // The search takes in inactive children, so the mine is marked as the player's even if its
    // control starts switched off.
    if (LandmineControl* mine = LandMine ? LandMine->GetComponentInChildren<LandmineControl>(true) : nullptr) mine->PlantedByPlayer = true;
    if (GameMainUI* hud = GameMainUI::Instance) Show(hud->LandMineUI, false);
    Show(LandMineTool, false);
}

void PlayerTools::Describe(TypeInfo<PlayerTools>& t) {
    // These strings are the names the fields are registered under, so renaming a member does not
    // by itself change its registered name.
    t.Field("ActiveTool", &PlayerTools::ActiveTool)
        .Field("WeaponsToolsUnlocked", &PlayerTools::WeaponsToolsUnlocked)
        .Field("Hammer", &PlayerTools::Hammer)
        .Field("Rifles", &PlayerTools::Rifles)
        .Field("Lamp", &PlayerTools::Lamp)
        .Field("Saber", &PlayerTools::Saber)
        .Field("Musket", &PlayerTools::Musket)
        .Field("WhitworthRifle", &PlayerTools::WhitworthRifle)
        .Field("HenryRepeater", &PlayerTools::HenryRepeater)
        .Field("SpencerRepeater", &PlayerTools::SpencerRepeater)
        .Field("SuomiKP31", &PlayerTools::SuomiKP31)
        .Field("MP40", &PlayerTools::MP40)
        .Field("PPSh41", &PlayerTools::PPSh41)
        .Field("DP27", &PlayerTools::DP27)
        .Field("MG42", &PlayerTools::MG42)
        .Field("L39LahtiAT", &PlayerTools::L39LahtiAT)
        .Field("PzB39AT", &PlayerTools::PzB39AT)
        .Field("PTRD41AT", &PlayerTools::PTRD41AT)
        .Field("Panzerfaust", &PlayerTools::Panzerfaust)
        .Field("PanzerfaustRocket", &PlayerTools::PanzerfaustRocket)
        .Field("PanzerschreckRPzB54", &PlayerTools::PanzerschreckRPzB54)
        .Field("PanzerschreckAmmo", &PlayerTools::PanzerschreckAmmo)
        .Field("SA7", &PlayerTools::SA7)
        .Field("RevolverLeMat", &PlayerTools::RevolverLeMat)
        .Field("RevolverColt", &PlayerTools::RevolverColt)
        .Field("FlareGun", &PlayerTools::FlareGun)
        .Field("Skiis", &PlayerTools::Skiis)
        .Field("BMWR75", &PlayerTools::BMWR75)
        .Field("UralM72", &PlayerTools::UralM72)
        .Field("ActiveLandMineSupply", &PlayerTools::ActiveLandMineSupply)
        .Field("LandMineTool", &PlayerTools::LandMineTool)
        .Field("LandMinePrefab", &PlayerTools::LandMinePrefab)
        .Field("LandMine", &PlayerTools::LandMine);
    // The three crate and mine steps can be reached by name; WeaponUnlocked is not registered and
    // is called directly.
    t.Method("LandMineSupplyCrateNear", &PlayerTools::LandMineSupplyCrateNear)
        .Method("TakeLandMine", &PlayerTools::TakeLandMine)
        .Method("PlaceLandMine", &PlayerTools::PlaceLandMine);
}

REGISTER_COMPONENT(PlayerTools);
