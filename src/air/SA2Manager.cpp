/*
 * Holds the scene's shared lists of radars and launchers, and the panel check that both kinds of
 * site run. The panel has one active record at a time, which decides the site that may open or
 * close it.
 */
#include "air/SA2Manager.h"

#include "air/SA2LauncherControl.h"
#include "air/SA2RadarControl.h"
#include "nation/Infrastructure.h"
#include "nation/InfrastructureManager.h"
#include "nation/InfrastructureUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

SA2Manager* SA2Manager::Instance = nullptr;

void SA2Manager::OnCreate() { Instance = this; }

void SA2Manager::OnDestroy() {
    // A newer manager may have taken Instance over; it must not be cleared by the old one.
    if (Instance == this) Instance = nullptr;
}

void CheckPlayerNear(const Component& site, float range, const Ref<Infrastructure>& record, bool& playerNear) {
    InfrastructureManager* manager = InfrastructureManager::Instance;
    InfrastructureUI* panel = InfrastructureUI::Instance;
    const Vector3 d = PlayerMotor::PlayerPos - site.GetTransform().Position();
    if (glm::dot(d, d) < range * range) {
        playerNear = true;
        // A site whose reach overlaps another's waits here. Once the first site releases its
        // record, the second opens the panel at its next check.
        if (!manager || manager->ActiveInfrastructure) return;
        manager->ActiveInfrastructure = record;
        if (!panel) return;
        panel->UpdateInfrastructurePanelUI();
        Show(panel->InfrastructurePanelUI, true);
        return;
    }
    // Leaving one reach while standing in another's, whose record holds the panel, leaves it open.
    if (playerNear && manager && manager->ActiveInfrastructure == record) {
        if (panel) Show(panel->InfrastructurePanelUI, false);
        manager->ActiveInfrastructure = Ref<Infrastructure>();
    }
    playerNear = false;
}

void SA2Manager::Describe(TypeInfo<SA2Manager>& t) {
    t.Field("SA2Radars", &SA2Manager::SA2Radars).Field("SA2Launchers", &SA2Manager::SA2Launchers);
}

REGISTER_COMPONENT(SA2Manager);
