#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class Animator;

// The officer's revolver (carried with the sabre, tool 3) and the flare pistol's launch. A shot
// leaves from 1 m ahead of this control, spread by the Revolver skill, pushed by 850; then the
// revolver cocks for 1 s, and after the last chamber waits for the HUD's reload, which lasts
// ReloadTime. A flare leaves from the same muzzle with 20000 and spends no chamber. The HUD's
// buttons drive it; the bullet and the flare do the rest. A control whose FlarePistol flag is set
// only registers apart: the flare panel fires through Instance.
class RevolverToolControl : public Component {
public:
    static RevolverToolControl* Instance;            // the revolver
    static RevolverToolControl* FlarePistolInstance; // the flare pistol's own control, if the scene has one

    bool FlarePistol = false;
    Ref<Animator> RevolverAnimator;                  // bool "Aim", float "WalkSpeed"
    TemplateRef BulletPrefab;                        // a pooled-bullet template
    TemplateRef FlarePrefab;                         // a signal-flare rocket
    ObjectRef Bullet;                                // the bullet or flare that left last
    ObjectRef RevolverSmokeParticles, RevolverSmokeLingerParticles, RevolverFireParticles;
    float ReloadTime = 12.f;                         // seconds; taken at every fire press
    bool ReadyToFire = true;
    int ShotsLoaded = 6;
    float RevolverAccuracy = 2.5f;                   // spread half-angle, degrees; taken at every fire press

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // True when a bullet left: an empty or cocking revolver only clicks (no shot is heard).
    bool FireRevolver();
    void RevolverNotReady();
    void RevolverReady();
    void ReloadButtonOn();
    void ReloadButtonOff();
    void StartReloadingAllShots();
    void AllShotsReloaded();
    void FireFlare();
    void InvokeRevolverFireParticlesOff();
    void InvokeRevolverSmokeLingerParticlesOff();

    static void Describe(TypeInfo<RevolverToolControl>& t);

private:
    // Steps shared by the bullet and the flare: made at the muzzle, spread, pushed, marked the
    // player's, on his side's bullet layer, with the muzzle's flash and smoke.
    Object* Launch(const TemplateRef& source, float force);
};
