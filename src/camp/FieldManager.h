#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The planter of plantation fields and the fields by crop. A field is laid out where the player
// stands, free of charge; the HUD's field buttons ask the placement check first and list each new
// field under its crop.
class FieldManager : public Component {
public:
    static FieldManager* Instance;

    TemplateRef CottonFieldPrefab, TobaccoFieldPrefab, SugarFieldPrefab, YamsFieldPrefab;
    ObjectRef ActiveField;                     // the last field made
    int FieldIdCount = 0;                      // fields planted so far
    std::vector<ObjectRef> CottonFields;
    std::vector<ObjectRef> TobaccoFields;
    std::vector<ObjectRef> SugarFields;
    std::vector<ObjectRef> YamsFields;
    bool NoSpaceToPlantField = false;          // the placement check's last answer; BuildField ignores it

    void OnCreate() override;
    void OnDestroy() override;

    // Plants a field of the crop (1 cotton, 2 tobacco, 3 sugar, 4 yams) at the player, aligned with
    // the world axes, numbers it on and makes it ActiveField. Any other crop plants the one planted
    // last; before any field that plants nothing.
    void BuildField(int fieldtype);

    static void Describe(TypeInfo<FieldManager>& t);

private:
    const TemplateRef* lastTemplate = nullptr;
};
