/*
 * Gives and takes back the flag bearer's bonus as soldiers and the player cross the trigger.
 * Entering records the bearer in FlagBearerNear and raises the speed; leaving undoes this only if
 * the recorded bearer is this one. That record is what pairs each gain with one loss when several
 * auras overlap.
 */
#include "squad/FlagBearerRangeDetect.h"

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "squad/OfficerAI.h"

// Without a parent the trigger's own object stands for the bearer. Enter and exit must get the
// same object here, since the exit compares it with the record.
Object& FlagBearerRangeDetect::Bearer() {
    Object* parent = GetTransform().Parent();
    return parent ? *parent : GetObject();
}

bool FlagBearerRangeDetect::SideOne() const {
    const OfficerAI* brain = FromOfficerAI.Get();
    return brain && brain->Faction == 1;
}

bool FlagBearerRangeDetect::OurSoldier(const Object& o) const { return o.Tag == (SideOne() ? "SoldierS" : "SoldierN"); }

bool FlagBearerRangeDetect::OurPlayer(const Object& o) const {
    if (o.Tag != "Player") return false;
    const bool playerSoviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    // True when exactly one of the two holds: UnionFaction set with a bearer not of Faction 1, or
    // unset with one of Faction 1.
    return playerSoviet != SideOne();
}

void FlagBearerRangeDetect::ShowPanel(bool shown) const {
    const GameMainUI* hud = GameMainUI::Instance;
    if (!hud) return;
    Show(hud->FlagBearerUI, shown);
    // Hiding leaves the two flags alone, as each showing sets both afresh.
    if (!shown) return;
    Show(hud->FlagBearerCSAflag, SideOne());
    Show(hud->FlagBearerUnionflag, !SideOne());
}

void FlagBearerRangeDetect::OnTriggerEnter(Collider& other) {
    if (!FromOfficerAI) return;
    Object& touched = other.GetObject();
    if (OurSoldier(touched)) {
        SoldierMotor* body = touched.GetComponent<SoldierMotor>();
        if (!body || body->FlagBearerNear) return;
        body->FlagBearerNear = &Bearer();
        body->SpeedMultiplier = SpeedInAura;
    } else if (OurPlayer(touched)) {
        PlayerStats* stats = PlayerStats::Instance;
        PlayerMotor* player = PlayerMotor::Instance;
        // Also keeps the radius from being scaled twice by overlapping auras.
        if (!stats || !player || stats->FlagBearerNear) return;
        if (SphereCollider* sensor = player->CommandDetectCol.Get()) sensor->Radius *= CommandReachScale;
        stats->FlagBearerNear = &Bearer();
        player->SpeedMultiplier = SpeedInAura;
        ShowPanel(true);
    }
}

void FlagBearerRangeDetect::OnTriggerExit(Collider& other) {
    if (!FromOfficerAI) return;
    Object& touched = other.GetObject();
    if (OurSoldier(touched)) {
        SoldierMotor* body = touched.GetComponent<SoldierMotor>();
        // Leaving a second bearer's aura changes nothing for a man who is held by the first.
        if (!body || body->FlagBearerNear.Get() != &Bearer()) return;
        body->FlagBearerNear = nullptr;
        body->SpeedMultiplier = 1.f;
    } else if (OurPlayer(touched)) {
        PlayerStats* stats = PlayerStats::Instance;
        PlayerMotor* player = PlayerMotor::Instance;
        if (!stats || !player || stats->FlagBearerNear.Get() != &Bearer()) return;
        // Undoes the scaling on entry, 10 to 15 and back to 10, which works only while each
        // division follows one multiplication.
        if (SphereCollider* sensor = player->CommandDetectCol.Get()) sensor->Radius /= CommandReachScale;
        stats->FlagBearerNear = nullptr;
        player->SpeedMultiplier = 1.f;
        ShowPanel(false);
    }
}

void FlagBearerRangeDetect::Describe(TypeInfo<FlagBearerRangeDetect>& t) {
    t.Field("FromOfficerAI", &FlagBearerRangeDetect::FromOfficerAI);
}

REGISTER_COMPONENT(FlagBearerRangeDetect);
