#include "government/NationalBankManager.h"

#include "platform/Describe.h"

NationalBankManager* NationalBankManager::Instance = nullptr;

void NationalBankManager::OnCreate() { Instance = this; }

void NationalBankManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationalBankManager::Describe(TypeInfo<NationalBankManager>& t) {
    t.Field("Dinars", &NationalBankManager::Dinars);
}

REGISTER_COMPONENT(NationalBankManager);
