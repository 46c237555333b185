/*
 * Places the oil and water fields and keeps them in Prefs: a new game draws them, a resumed one
 * rebuilds them from numbered keys. Both kinds go through the same templates, told apart by a
 * Shape and a FieldKeys. A field's place in its list is also its IDnr, and saved wells refer to
 * fields by that number, so the lists must keep their order and be loaded before the links.
 */
#include "nation/OilFieldManager.h"

#include <string>

#include "nation/OilField.h"
#include "nation/OilManager.h"
#include "nation/OilWell.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"

OilFieldManager* OilFieldManager::Instance = nullptr;

namespace {

// Key("OilfieldPosX", 7) gives "OilfieldPosX7".
std::string Key(const char* name, int index) { return name + std::to_string(index); }

struct Shape {
    float YLow, YHigh;                         // depth range of the centre
    float SizeLow, SizeHigh;
    float LengthPerSize;                       // length scale = size × this
    float WidthPerLength;                      // width scale = length scale × this
};

// An oil size of 1000 makes a field 1000 long and 500 wide; for water the same size gives a length
// of 2000 and again a width of 500.
constexpr Shape OilShape{-2000.f, -500.f, 500.f, 1200.f, 1.f, 0.5f};
constexpr Shape WaterShape{-1600.f, -800.f, 750.f, 2000.f, 2.f, 0.25f};

struct FieldKeys {
    const char *PosX, *PosY, *PosZ, *RotY, *ScaleZ, *Amount;
};

// These strings are the save format: after a change, existing saves no longer supply the values
// stored under the old names.
constexpr FieldKeys OilKeys{"OilfieldPosX", "OilfieldPosY", "OilfieldPosZ", "OilfieldRotY", "OilfieldScaleZ", "OilfieldOil"};
constexpr FieldKeys WaterKeys{"WaterfieldPosX", "WaterfieldPosY", "WaterfieldPosZ", "WaterfieldRotY", "WaterfieldScaleZ",
                              "WaterfieldWater"};

Object* MakeField(const TemplateRef& prefab, const Vector3& at, float yaw, float length, float widthPerLength) {
    if (!prefab) return nullptr;
    Object* field = Instantiate(prefab, at, Math::Euler({0.f, yaw, 0.f}));
    field->GetTransform().SetLocalScale({widthPerLength * length, 0.f, length});
    return field;
}

// The draws in order: x, y, z, the heading, the size.
template <typename Field>
void Generate(const TemplateRef& prefab, int count, const Shape& shape, std::vector<Ref<Field>>& fields, ObjectRef& last) {
    for (int i = 0; i < count; ++i) {
        const float x = Random::Range(-8000.f, 8000.f);
        const float y = Random::Range(shape.YLow, shape.YHigh);
        const float z = Random::Range(-14000.f, 2000.f);
        const float yaw = Random::Range(0.f, 359.f);
        const float size = Random::Range(shape.SizeLow, shape.SizeHigh);
        Object* made = MakeField(prefab, {x, y, z}, yaw, size * shape.LengthPerSize, shape.WidthPerLength);
        Field* field = made ? made->GetComponent<Field>() : nullptr;
        // A missing prefab or component would fail the same way for the next index, so the loop
        // ends here; the list gets no gaps.
        if (!field) return;
        last = made;
        // Taken before the append, so the first field gets 0 and the number equals its index.
        field->IDnr = static_cast<int>(fields.size());
        fields.emplace_back(field);
    }
}

template <typename Field> void SaveGeometry(const std::vector<Ref<Field>>& fields, int count, const FieldKeys& keys) {
    // The second bound matters when the list is shorter than the count, as after a generation that
    // ended early.
    for (int i = 0; i < count && i < static_cast<int>(fields.size()); ++i) {
        // A field that is gone is skipped without shifting the others, so index i keeps its
        // meaning.
        if (!fields[i]) continue;
        const Transform& t = fields[i]->GetTransform();
        const Vector3 at = t.Position();
        Prefs::SetFloat(Key(keys.PosX, i), at.x);
        Prefs::SetFloat(Key(keys.PosY, i), at.y);
        Prefs::SetFloat(Key(keys.PosZ, i), at.z);
        Prefs::SetFloat(Key(keys.RotY, i), t.LocalEulerAngles().y);
        // Only the length is stored. Load gets the width back from the Shape, 1000 giving 500 for
        // oil, so changing that ratio also reshapes the fields of existing saves.
        Prefs::SetFloat(Key(keys.ScaleZ, i), t.LocalScale().z);
    }
}

// The amount comes in as a pointer to member, which lets one body write Oil for one kind and Water
// for the other.
template <typename Field, typename Amount>
void SaveAmounts(const std::vector<Ref<Field>>& fields, int count, const char* key, Amount amount) {
    for (int i = 0; i < count && i < static_cast<int>(fields.size()); ++i)
        if (fields[i]) Prefs::SetFloat(Key(key, i), (*fields[i]).*amount);
}

template <typename Field>
void Load(const TemplateRef& prefab, int count, const Shape& shape, const FieldKeys& keys, std::vector<Ref<Field>>& fields,
          ObjectRef& last) {
    for (int i = 0; i < count; ++i) {
        const Vector3 at(Prefs::GetFloat(Key(keys.PosX, i)), Prefs::GetFloat(Key(keys.PosY, i)),
                         Prefs::GetFloat(Key(keys.PosZ, i)));
        Object* made = MakeField(prefab, at, Prefs::GetFloat(Key(keys.RotY, i)), Prefs::GetFloat(Key(keys.ScaleZ, i)),
                                 shape.WidthPerLength);
        Field* field = made ? made->GetComponent<Field>() : nullptr;
        if (!field) return;
        last = made;
        field->IDnr = static_cast<int>(fields.size());
        fields.emplace_back(field);
        // This has to precede the field's own OnStart, which reads the flag it sets.
        field->RestoreAmount(Prefs::GetFloat(Key(keys.Amount, i)));
    }
}

// A well without a field writes -1, which the loader reads as no field.
template <typename Field, typename Link>
void SaveLinks(const std::vector<Ref<OilWell>>& wells, const char* key, Link link) {
    // The key number is the well's place in the registry's list, so resumed wells must be listed
    // in the same order to get their own fields back.
    for (int i = 0; i < static_cast<int>(wells.size()); ++i) {
        const Field* field = wells[i] ? ((*wells[i]).*link).Get() : nullptr;
        Prefs::SetInt(Key(key, i), field ? field->IDnr : -1);
    }
}

// A number outside the field list leaves the well without a field.
template <typename Field, typename Link>
void LoadLinks(const std::vector<Ref<OilWell>>& wells, const char* key, Link link, const std::vector<Ref<Field>>& fields) {
    for (int i = 0; i < static_cast<int>(wells.size()); ++i) {
        if (!wells[i]) continue;
        // With 100 fields loaded, 99 links the last one, while 100 or -1 leaves the well unlinked.
        const int n = Prefs::GetInt(Key(key, i));
        (*wells[i]).*link = n >= 0 && n < static_cast<int>(fields.size()) ? fields[n] : Ref<Field>();
    }
}

} // namespace

void OilFieldManager::OnCreate() { Instance = this; }

void OilFieldManager::OnDestroy() {
    // The test spares a newer manager that has already put itself in Instance.
    if (Instance == this) Instance = nullptr;
}

void OilFieldManager::OnStart() {
    if (LoadManager::Instance && LoadManager::Instance->LoadingGame) {
        LoadOilFields();
        LoadWaterFields();
        // The links are set on wells found in the registries, so the wells must be listed there by
        // the time these calls run; the fields are already loaded above.
        Invoke("LoadOilWellOilFields", 2.f);
        Invoke("LoadWaterWellWaterFields", 2.f);
        return;
    }
    GenerateOilFields();
    GenerateWaterFields();
}

void OilFieldManager::GenerateOilFields() { Generate(OilFieldPrefab, OilFieldCount, OilShape, OilFields, OilFieldRes); }

void OilFieldManager::GenerateWaterFields() {
    Generate(WaterFieldPrefab, WaterFieldCount, WaterShape, WaterFields, WaterFieldRes);
}

void OilFieldManager::SaveOilFields() { SaveGeometry(OilFields, OilFieldCount, OilKeys); }

void OilFieldManager::SaveWaterFields() { SaveGeometry(WaterFields, WaterFieldCount, WaterKeys); }

void OilFieldManager::SaveOilFieldsOil() { SaveAmounts(OilFields, OilFieldCount, OilKeys.Amount, &OilField::Oil); }

void OilFieldManager::SaveWaterFieldsWater() {
    SaveAmounts(WaterFields, WaterFieldCount, WaterKeys.Amount, &WaterField::Water);
}

void OilFieldManager::LoadOilFields() {
    Load(OilFieldPrefab, OilFieldCount, OilShape, OilKeys, OilFields, OilFieldRes);
}

void OilFieldManager::LoadWaterFields() {
    Load(WaterFieldPrefab, WaterFieldCount, WaterShape, WaterKeys, WaterFields, WaterFieldRes);
}

void OilFieldManager::SaveOilWellOilFields() {
    // The field type is spelled out because no parameter of SaveLinks reveals it; LoadLinks
    // deduces it from the field list.
    if (OilManager::Instance) SaveLinks<OilField>(OilManager::Instance->OilWells, "OilWellOilfieldIDnr", &OilWell::RefOilField);
}

// Water wells are OilWell objects too, held in the water registry and linked through RefWaterField
// instead of RefOilField.
void OilFieldManager::SaveWaterWellWaterFields() {
    if (WaterManager::Instance)
        SaveLinks<WaterField>(WaterManager::Instance->WaterWells, "WaterWellWaterfieldIDnr", &OilWell::RefWaterField);
}

void OilFieldManager::LoadOilWellOilFields() {
    if (OilManager::Instance) LoadLinks(OilManager::Instance->OilWells, "OilWellOilfieldIDnr", &OilWell::RefOilField, OilFields);
}

void OilFieldManager::LoadWaterWellWaterFields() {
    if (WaterManager::Instance)
        LoadLinks(WaterManager::Instance->WaterWells, "WaterWellWaterfieldIDnr", &OilWell::RefWaterField, WaterFields);
}

// The six calls write separate keys and read only live objects, so their order is free.
void OilFieldManager::SaveAll() {
    SaveOilFields();
    SaveWaterFields();
    SaveOilFieldsOil();
    SaveWaterFieldsWater();
    SaveOilWellOilFields();
    SaveWaterWellWaterFields();
}

void OilFieldManager::Describe(TypeInfo<OilFieldManager>& t) {
    using M = OilFieldManager;
    t.Field("OilFieldPrefab", &M::OilFieldPrefab).Field("WaterFieldPrefab", &M::WaterFieldPrefab)
        .Field("OilFields", &M::OilFields).Field("WaterFields", &M::WaterFields)
        .Field("OilFieldCount", &M::OilFieldCount).Field("WaterFieldCount", &M::WaterFieldCount)
        .Field("OilFieldRes", &M::OilFieldRes).Field("WaterFieldRes", &M::WaterFieldRes);
    // These two are the methods that OnStart starts by name through Invoke; the strings there must
    // match.
    t.Method("LoadOilWellOilFields", &M::LoadOilWellOilFields)
        .Method("LoadWaterWellWaterFields", &M::LoadWaterWellWaterFields);
}

REGISTER_COMPONENT(OilFieldManager);
