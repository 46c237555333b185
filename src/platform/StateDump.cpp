#include "platform/StateDump.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace StateDump {
namespace {
Json Vec(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }

Json DumpObject(const Object& o) {
    const Transform& t = o.GetTransform();
    Json out;
    out["name"] = o.Name;
    out["tag"] = o.Tag;
    out["layer"] = o.Layer();
    out["active"] = o.ActiveSelf();
    out["position"] = Vec(t.Position());
    out["rotation"] = Vec(t.EulerAngles());
    out["parent"] = t.Parent() ? Json(t.Parent()->Name) : Json(nullptr);
    Json components = Json::array();
    for (const auto& c : o.Components()) {
        Json fields = Json::object();
        for (const FieldInfo& f : c->Type().Fields) f.Write(*c, fields[f.Name]);
        components.push_back({{"type", c->TypeName()}, {"enabled", c->Enabled()}, {"fields", std::move(fields)}});
    }
    out["components"] = std::move(components);
    return out;
}
} // namespace

Json Snapshot(const World& world) {
    std::vector<const Object*> objects(world.Objects().begin(), world.Objects().end());
    std::sort(objects.begin(), objects.end(), [](const Object* a, const Object* b) { return a->Serial() < b->Serial(); });
    Json out;
    out["time"] = world.Now();
    out["frame"] = world.FrameCount();
    Json list = Json::array();
    for (const Object* o : objects) list.push_back(DumpObject(*o));
    out["objects"] = std::move(list);
    return out;
}

std::string Text(const World& world) { return Snapshot(world).dump(2) + "\n"; }

bool WriteFile(const World& world, const std::string& path) {
    const std::string text = Text(world);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size()))) {
        Log::Write("cannot write the state dump to ", path);
        return false;
    }
    return true;
}
} // namespace StateDump
