#pragma once
#include <vector>

#include "platform/Component.h"

// The plantation fields by kind. Laying out a new field at the player comes with the player's body.
class FieldManager : public Component {
public:
    static FieldManager* Instance;

    ObjectRef ActiveField;                     // the last field made
    std::vector<ObjectRef> CottonFields;
    std::vector<ObjectRef> TobaccoFields;
    std::vector<ObjectRef> SugarFields;
    std::vector<ObjectRef> YamsFields;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<FieldManager>& t);
};
