#include "front/StrongholdManager.h"

#include "platform/Describe.h"

StrongholdManager* StrongholdManager::Instance = nullptr;

void StrongholdManager::OnCreate() { Instance = this; }

void StrongholdManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

namespace {

using StrongholdList = std::vector<ObjectRef> StrongholdManager::*;

constexpr StrongholdList ConfederateLists[] = {
    &StrongholdManager::ConfederateStrongholdsSector1,  &StrongholdManager::ConfederateStrongholdsSector2,
    &StrongholdManager::ConfederateStrongholdsSector3,  &StrongholdManager::ConfederateStrongholdsSector4,
    &StrongholdManager::ConfederateStrongholdsSector5,  &StrongholdManager::ConfederateStrongholdsSector6,
    &StrongholdManager::ConfederateStrongholdsSector7,  &StrongholdManager::ConfederateStrongholdsSector8,
    &StrongholdManager::ConfederateStrongholdsSector9,  &StrongholdManager::ConfederateStrongholdsSector10,
    &StrongholdManager::ConfederateStrongholdsSector11, &StrongholdManager::ConfederateStrongholdsSector12};
constexpr StrongholdList UnionLists[] = {
    &StrongholdManager::UnionStrongholdsSector1,  &StrongholdManager::UnionStrongholdsSector2,
    &StrongholdManager::UnionStrongholdsSector3,  &StrongholdManager::UnionStrongholdsSector4,
    &StrongholdManager::UnionStrongholdsSector5,  &StrongholdManager::UnionStrongholdsSector6,
    &StrongholdManager::UnionStrongholdsSector7,  &StrongholdManager::UnionStrongholdsSector8,
    &StrongholdManager::UnionStrongholdsSector9,  &StrongholdManager::UnionStrongholdsSector10,
    &StrongholdManager::UnionStrongholdsSector11, &StrongholdManager::UnionStrongholdsSector12};

} // namespace

std::vector<ObjectRef>* StrongholdManager::Strongholds(bool unionSide, int sector) {
    if (sector < 1 || sector > 12) return nullptr;
    return &(this->*(unionSide ? UnionLists : ConfederateLists)[sector - 1]);
}

void StrongholdManager::Describe(TypeInfo<StrongholdManager>& t) {
    t.Field("ActiveStronghold", &StrongholdManager::ActiveStronghold)
        .Field("ConfederateStrongholdsSector1", &StrongholdManager::ConfederateStrongholdsSector1)
        .Field("ConfederateStrongholdsSector2", &StrongholdManager::ConfederateStrongholdsSector2)
        .Field("ConfederateStrongholdsSector3", &StrongholdManager::ConfederateStrongholdsSector3)
        .Field("ConfederateStrongholdsSector4", &StrongholdManager::ConfederateStrongholdsSector4)
        .Field("ConfederateStrongholdsSector5", &StrongholdManager::ConfederateStrongholdsSector5)
        .Field("ConfederateStrongholdsSector6", &StrongholdManager::ConfederateStrongholdsSector6)
        .Field("ConfederateStrongholdsSector7", &StrongholdManager::ConfederateStrongholdsSector7)
        .Field("ConfederateStrongholdsSector8", &StrongholdManager::ConfederateStrongholdsSector8)
        .Field("ConfederateStrongholdsSector9", &StrongholdManager::ConfederateStrongholdsSector9)
        .Field("ConfederateStrongholdsSector10", &StrongholdManager::ConfederateStrongholdsSector10)
        .Field("ConfederateStrongholdsSector11", &StrongholdManager::ConfederateStrongholdsSector11)
        .Field("ConfederateStrongholdsSector12", &StrongholdManager::ConfederateStrongholdsSector12)
        .Field("UnionStrongholdsSector1", &StrongholdManager::UnionStrongholdsSector1)
        .Field("UnionStrongholdsSector2", &StrongholdManager::UnionStrongholdsSector2)
        .Field("UnionStrongholdsSector3", &StrongholdManager::UnionStrongholdsSector3)
        .Field("UnionStrongholdsSector4", &StrongholdManager::UnionStrongholdsSector4)
        .Field("UnionStrongholdsSector5", &StrongholdManager::UnionStrongholdsSector5)
        .Field("UnionStrongholdsSector6", &StrongholdManager::UnionStrongholdsSector6)
        .Field("UnionStrongholdsSector7", &StrongholdManager::UnionStrongholdsSector7)
        .Field("UnionStrongholdsSector8", &StrongholdManager::UnionStrongholdsSector8)
        .Field("UnionStrongholdsSector9", &StrongholdManager::UnionStrongholdsSector9)
        .Field("UnionStrongholdsSector10", &StrongholdManager::UnionStrongholdsSector10)
        .Field("UnionStrongholdsSector11", &StrongholdManager::UnionStrongholdsSector11)
        .Field("UnionStrongholdsSector12", &StrongholdManager::UnionStrongholdsSector12);
}

REGISTER_COMPONENT(StrongholdManager);
