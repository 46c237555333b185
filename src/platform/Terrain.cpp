/*
 * Gives a terrain its own data and mesh when first needed, and answers questions about world
 * points by turning them into fractions of the map. Data(), SharedData() and Mesh() go through
 * EnsureData, so data and mesh are made together before either is handed out. SetData puts new
 * data under the same mesh object and then calls the hooks that owners such as the collider
 * registered. While enabled, a terrain is listed in its world's TerrainSystem.
 */
#include "platform/Terrain.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Describe.h"
#include "platform/Log.h"

template <> struct FieldCodec<TerrainDataRef> {
    static constexpr const char* Kind = "terrain data name";
    static void Read(const Json& j, TerrainDataRef& v, LoadContext& ctx) {
        // Cleared first, so null in the scene gives an empty reference and nothing read earlier
        // stays behind.
        v = TerrainDataRef();
        if (j.is_null()) return;
        if (!j.is_string()) throw DataError("expected the name of a terrain data file, got " + DescribeJson(j));
        v.Name = j.get<std::string>();
        // The file is read at once, so a fault in it stops the scene's loading. The lambda holds
        // ctx by reference, which is enough because the lookup is used only while Load runs.
        v.Loaded = TerrainData::Load(v.Name, [&ctx](const std::string& name) { return ctx.Template(name); });
    }
    static Json Write(const TerrainDataRef& v) { return v.Name.empty() ? Json(nullptr) : Json(v.Name); }
};

namespace {
[[maybe_unused]] const bool terrainSystemRegistered = (RegisterSystem(150, [](World&) -> std::unique_ptr<EngineSystem> {
    return std::make_unique<TerrainSystem>();
}), true);
} // namespace

void Terrain::Describe(TypeInfo<Terrain>& t) {
    t.Field("Source", &Terrain::Source)
        .Field("HeightmapPixelError", &Terrain::HeightmapPixelError)
        .Field("DetailObjectDistance", &Terrain::DetailObjectDistance)
        .Field("DetailObjectDensity", &Terrain::DetailObjectDensity)
        .Field("TreeBillboardDistance", &Terrain::TreeBillboardDistance)
        .Field("TreeDistance", &Terrain::TreeDistance)
        .Field("BasemapDistance", &Terrain::BasemapDistance)
        .Field("Left", &Terrain::Left)
        .Field("Top", &Terrain::Top)
        .Field("Right", &Terrain::Right)
        .Field("Bottom", &Terrain::Bottom);
}

REGISTER_COMPONENT(Terrain);

void Terrain::EnsureData() const {
    if (data) return;
    // A scene's terrain takes the loaded data over; a copy of a template gets data of its own.
    auto& loaded = const_cast<Terrain*>(this)->Source.Loaded;
    // A use count of 1 means no other reference can see the edits to come, so the const may be
    // cast away. The exchange leaves Source.Loaded null, and Source then tests false.
    if (loaded && loaded.use_count() == 1 && !GetObject().IsTemplate()) data = std::const_pointer_cast<TerrainData>(std::exchange(loaded, nullptr));
    else if (loaded) data = std::make_shared<TerrainData>(*loaded);
    else data = std::make_shared<TerrainData>();
    mesh = std::make_unique<TerrainMesh>(data);
}

TerrainData& Terrain::Data() {
    EnsureData();
    return *data;
}

const TerrainData& Terrain::Data() const {
    EnsureData();
    return *data;
}

std::shared_ptr<TerrainData> Terrain::SharedData() {
    EnsureData();
    return data;
}

TerrainMesh& Terrain::Mesh() {
    EnsureData();
    return *mesh;
}

void Terrain::SetData(std::shared_ptr<TerrainData> newData) {
    if (!newData) {
        Log::ProgrammingError("Terrain.SetData on \"", GetObject().Name, "\": no data given");
        return;
    }
    // Makes the mesh if this is the first call on the terrain, since Attach below needs one.
    EnsureData();
    data = std::move(newData);
    mesh->Attach(data);
    // Called last, so a hook that asks for SharedData() gets the new data. A hook must not add or
    // forget hooks, as the loop is walking that list.
    for (const ReplacedHook& h : replacedHooks) h.Call();
}

void Terrain::WatchDataReplaced(const void* owner, std::function<void()> call) {
    replacedHooks.push_back({owner, std::move(call)});
}

void Terrain::ForgetDataReplaced(const void* owner) {
    std::erase_if(replacedHooks, [owner](const ReplacedHook& h) { return h.Owner == owner; });
}

Vector3 Terrain::Origin() const { return GetTransform().Position(); }

// The result's y is the fraction along z. With the origin at x = 100 and a width of 128, x = 132
// gives 0.25; points off the terrain give values below 0 or above 1.
Vector2 Terrain::Normalise(const Vector3& world) const {
    const Vector3 o = Origin(), size = Data().Size();
    return {(world.x - o.x) / size.x, (world.z - o.z) / size.z};
}

float Terrain::SampleHeight(const Vector3& world) const {
    const Vector2 f = Normalise(world);
    return Data().GetInterpolatedHeight(f.x, f.y);
}

Vector3 Terrain::SampleNormal(const Vector3& world) const {
    const Vector2 f = Normalise(world);
    return Data().GetInterpolatedNormal(f.x, f.y);
}

// The tree's own Position.y is not used: its height comes from the ground under it.
Vector3 Terrain::TreeWorldPosition(const TreeInstance& tree) const {
    const Vector3 size = Data().Size();
    const Vector3 o = Origin();
    return {o.x + tree.Position.x * size.x, o.y + Data().GetInterpolatedHeight(tree.Position.x, tree.Position.z),
            o.z + tree.Position.z * size.z};
}

void Terrain::SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom) {
    Left = Ref<Terrain>(left);
    Top = Ref<Terrain>(top);
    Right = Ref<Terrain>(right);
    Bottom = Ref<Terrain>(bottom);
}

void Terrain::OnCreate() { EnsureData(); }

void Terrain::OnEnable() {
    if (auto* system = GetObject().GetWorld().GetSystem<TerrainSystem>()) system->terrains.push_back(this);
}

void Terrain::OnDisable() {
    // The list holds plain pointers, so a terrain must leave it before it goes away.
    if (auto* system = GetObject().GetWorld().GetSystem<TerrainSystem>()) std::erase(system->terrains, this);
}
