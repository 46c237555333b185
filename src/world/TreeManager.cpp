/*
 * Publishes the tree manager through Instance and maps a terrain tree's prototype number to the
 * template of its fallen form.
 */
#include "world/TreeManager.h"

#include "platform/Describe.h"

TreeManager* TreeManager::Instance = nullptr;

void TreeManager::OnCreate() { Instance = this; }

void TreeManager::OnDestroy() {
    // Clears the pointer only if it is still this one, so a manager created later stays published.
    if (Instance == this) Instance = nullptr;
}

const TemplateRef* TreeManager::FelledTemplate(int prototype) const {
    switch (prototype) {
    case 0: return &PineTreeFall;
    case 1: return &PineTreeTallFall;
    case 2: return &BirchTreeFall;
    default: return nullptr;
    }
}

void TreeManager::Describe(TypeInfo<TreeManager>& t) {
    t.Field("PineTreeFall", &TreeManager::PineTreeFall)
        .Field("PineTreeTallFall", &TreeManager::PineTreeTallFall)
        .Field("BirchTreeFall", &TreeManager::BirchTreeFall)
        .Field("TreeFirePine", &TreeManager::TreeFirePine);
}

REGISTER_COMPONENT(TreeManager);
