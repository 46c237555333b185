/*
 * Publishes the camp's hit counts through a shared Instance and switches camp objects and HUD
 * panels off. OnCreate sets the pointer, OnStart hides the scene objects, and OnDestroy withdraws
 * the pointer. The Disable methods reach their panels through GameMainUI and do nothing without
 * it.
 */
#include "camp/BootCampManager.h"

#include "frame/GameMainUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

BootCampManager* BootCampManager::Instance = nullptr;

void BootCampManager::OnCreate() { Instance = this; }

void BootCampManager::OnDestroy() {
    // If a second manager has replaced this one, Instance points to the newer one and must survive
    // this destruction.
    if (Instance == this) Instance = nullptr;
}

void BootCampManager::OnStart() {
    // The list holds pointers, so the references are not copied into it; a new camp object or
    // marker that should start hidden has to be added here.
    for (const ObjectRef* hidden : {&UnionShootingRangeMarker, &UnionArtilleryRangeMarker, &CSAShootingRangeMarker,
                                    &CSAArtilleryRangeMarker, &BootCampUSA, &BootCampCSA})
        Show(*hidden, false);
}

void BootCampManager::CheckBootCampProgress() {}
void BootCampManager::ShootingRangeDone() {}
void BootCampManager::ArtilleryRangeDone() {}

void BootCampManager::DisableShootingRange() {
    if (GameMainUI* hud = GameMainUI::Instance) Show(hud->ShootingRangeUI, false);
}

void BootCampManager::DisableArtilleryRange() {
    if (GameMainUI* hud = GameMainUI::Instance) Show(hud->ArtilleryRangeUI, false);
}

void BootCampManager::Describe(TypeInfo<BootCampManager>& t) {
    using B = BootCampManager;
    t.Field("ShootingRangeTargetsHit", &B::ShootingRangeTargetsHit)
        .Field("ArtilleryRangeTargetsHit", &B::ArtilleryRangeTargetsHit)
        .Field("BootCampUSA", &B::BootCampUSA)
        .Field("BootCampCSA", &B::BootCampCSA)
        .Field("UnionShootingRangeMarker", &B::UnionShootingRangeMarker)
        .Field("UnionArtilleryRangeMarker", &B::UnionArtilleryRangeMarker)
        .Field("CSAShootingRangeMarker", &B::CSAShootingRangeMarker)
        .Field("CSAArtilleryRangeMarker", &B::CSAArtilleryRangeMarker);
    t.Method("CheckBootCampProgress", &B::CheckBootCampProgress)
        .Method("ShootingRangeDone", &B::ShootingRangeDone)
        .Method("ArtilleryRangeDone", &B::ArtilleryRangeDone)
        .Method("DisableShootingRange", &B::DisableShootingRange)
        .Method("DisableArtilleryRange", &B::DisableArtilleryRange);
}

REGISTER_COMPONENT(BootCampManager);
