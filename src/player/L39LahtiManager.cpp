/*
 * Holds the active rifle and the carried type for L39LahtiControl and L39LahtiUI, which write and
 * read them through Instance; it does nothing itself.
 */
#include "player/L39LahtiManager.h"

#include "platform/Describe.h"

L39LahtiManager* L39LahtiManager::Instance = nullptr;

void L39LahtiManager::OnCreate() { Instance = this; }

void L39LahtiManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void L39LahtiManager::Describe(TypeInfo<L39LahtiManager>& t) {
    t.Field("ActiveL39Lahti", &L39LahtiManager::ActiveL39Lahti).Field("TypeOfCarriedAT", &L39LahtiManager::TypeOfCarriedAT);
}

REGISTER_COMPONENT(L39LahtiManager);
