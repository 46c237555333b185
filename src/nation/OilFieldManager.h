#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class OilField;
class WaterField;

// The hidden oil and water fields under the nation: drawn at random for a new game, rebuilt from
// the store when a campaign resumes, and the one owner of the field keys and the well-to-field
// links. A new game keeps its fields in memory until the first campaign save writes them whole.
class OilFieldManager : public Component {
public:
    static OilFieldManager* Instance;

    TemplateRef OilFieldPrefab, WaterFieldPrefab;
    std::vector<Ref<OilField>> OilFields;      // in IDnr order
    std::vector<Ref<WaterField>> WaterFields;
    int OilFieldCount = 100;
    int WaterFieldCount = 25;
    ObjectRef OilFieldRes, WaterFieldRes;      // the field made last

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void GenerateOilFields();
    void GenerateWaterFields();
    void SaveOilFields();
    void SaveWaterFields();
    void SaveOilFieldsOil();
    void SaveWaterFieldsWater();
    void LoadOilFields();
    void LoadWaterFields();
    void SaveOilWellOilFields();
    void SaveWaterWellWaterFields();
    void LoadOilWellOilFields();
    void LoadWaterWellWaterFields();

    // What every campaign save writes: the geometry, the amounts and the links, so a resumed game
    // never finds another game's fields beside its own amounts and links.
    void SaveAll();

    static void Describe(TypeInfo<OilFieldManager>& t);
};
