/*
 * Keeps the nuclear programme's shared state behind Instance: the control room sets the inspection
 * and start flags and adds warheads, and NuclearUI finds the control room through it. It also
 * sends the report that the reactor is ready.
 */
#include "nation/NuclearManager.h"

#include "government/IntelManager.h"
#include "nation/NuclearReactorControlRoom.h"
#include "platform/Describe.h"

NuclearManager* NuclearManager::Instance = nullptr;

void NuclearManager::OnCreate() { Instance = this; }

void NuclearManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NuclearManager::OnStart() {
    // The flag is read once, at start. The string has to match the method name registered in
    // Describe.
    if (!NuclearProgramStarted) Invoke("DisplayNuclearProgramMsg", 200.f);
}

void NuclearManager::DisplayNuclearProgramMsg() {
    if (IntelManager* intel = IntelManager::Instance)
        intel->NewIntel(100, "The construction of 'The Great Nuclear Reactor X-69r' north of Garamantes is completed and ready "
                             "for you to inspect it and start it up.");
    NuclearProgramMsgDisplayed = true;
}

void NuclearManager::Describe(TypeInfo<NuclearManager>& t) {
    using N = NuclearManager;
    t.Field("RefReactorControlRoom", &N::RefReactorControlRoom)
        .Field("NuclearProgramMsgDisplayed", &N::NuclearProgramMsgDisplayed)
        .Field("NuclearSiteInspected", &N::NuclearSiteInspected)
        .Field("NuclearProgramStarted", &N::NuclearProgramStarted)
        .Field("NuclearWarheadsReady", &N::NuclearWarheadsReady);
    t.Method("DisplayNuclearProgramMsg", &N::DisplayNuclearProgramMsg);
}

REGISTER_COMPONENT(NuclearManager);
