/*
 * A tap acts only while the body's touch object is shown; out of reach it neither reaches the
 * body, nor adds to the count, nor closes the passport panel.
 */
#include "infantry/SoldierTouch.h"

#include "frame/HelpManager.h"
#include "government/PassportUI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Show.h"

void SoldierTouch::OnTouch() {
    SoldierMotor* body = RefSoldierMotor.Get();
    if (!body || !Shown(body->TouchSoldierDetect)) return;   // out of reach
    body->SoldierTouched();
    if (HelpManager::Instance) HelpManager::Instance->CiviliansClicked += 1;   // every tap, whoever he is
    if (PassportUI::Instace) PassportUI::Instace->ClosePassPortUI();
}

void SoldierTouch::Describe(TypeInfo<SoldierTouch>& t) { t.Field("RefSoldierMotor", &SoldierTouch::RefSoldierMotor); }

REGISTER_COMPONENT(SoldierTouch);
