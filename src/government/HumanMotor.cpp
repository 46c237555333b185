#include "government/HumanMotor.h"

#include "government/SlaveManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"

void HumanMotor::OnTouch() {
    if (SlaveManager::Instance) SlaveManager::Instance->ActiveSlave = &GetObject();
}

void HumanMotor::Describe(TypeInfo<HumanMotor>& t) { t.Field("Opmode", &HumanMotor::Opmode); }

REGISTER_COMPONENT(HumanMotor);
