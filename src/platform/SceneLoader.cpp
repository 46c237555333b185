/*
 * Turns JSON scene and template files into objects of a World. Parse reads a file and its includes
 * into a flat list of entries and patches without touching the world; Build then makes the objects
 * in passes, because parents, references and start calls can name objects that come later in the
 * list. A FileContext carries the id table and the unresolved references from one pass to the
 * next. Bad data ends in a DataError that names the place, after the objects made so far are
 * discarded. Start calls are only collected by Build and run when RunStartCalls is called with its
 * result.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace fs = std::filesystem;

namespace SceneLoader {
namespace {

// Deeper than any scene needs, shallow enough for the engine's walks over trees and values, which
// recurse: a file past these is refused rather than overflow the stack.
constexpr int DeepestValue = 64;           // lists and objects in lists and objects
// Counted from a root at depth 0, so depth 256 is accepted and 257 refused.
constexpr int DeepestObject = 256;         // objects under objects, template copies included

// The complete set of keys an object entry may have. ParseInto refuses others, so a misspelt key
// is an error instead of being ignored; a new key must be added here as well as read in Build.
const std::set<std::string> ObjectKeys = {"id", "name", "tag", "layer", "active", "keep", "position", "rotation",
                                          "scale", "parent", "components", "start", "template", "override"};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Where an entry stands, for messages: file, then the object by name and id.
std::string Where(const Entry& e) {
    // Runs before the entry is checked, so it must not throw on a name or id of the wrong type:
    // such a value counts as absent. Position counts from 0 but is shown from 1, so the third
    // entry, named Door and without an id, reads: object "Door" #3.
    const Json& j = *e.Data;
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    std::string id = j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "";
    std::string text = e.File + ": object ";
    if (!name.empty()) text += Quote(name) + " ";
    text += id.empty() ? "#" + std::to_string(e.Position + 1) : "(id " + id + ")";
    return text;
}

// Collects references by id while fields are read and fills them in once the whole file is built.
// The slots are raw addresses inside components, so a reader that frees or moves storage holding a
// slot has to call Forget first, or ResolveAll would write to a stale address.
class FileContext : public LoadContext {
public:
    explicit FileContext(World& w) : world(w) {}

    void ResolveLater(const std::string& id, Handle& slot, std::function<Component*(Object&)> pick,
                      std::string wanted) override {
        // Taken before the push_back, the size is the index the new record is about to get.
        Track(&slot, refs.size());
        refs.push_back({id, &slot, std::move(pick), std::move(wanted), Here});
    }
    void ResolveCallLater(const std::string& id, MethodCall& call) override {
        Track(&call, calls.size());
        calls.push_back({id, &call, Here});
    }
    void Forget(const void* begin, const void* end) override {
        // The range is half open: a slot exactly at end stays pending. The map is ordered by
        // address, so the slots inside a freed block lie next to each other and two lookups find
        // them.
        const auto from = waiting.lower_bound(begin), to = waiting.lower_bound(end);
        for (auto it = from; it != to; ++it) Drop(it->second);
        waiting.erase(from, to);
    }
    ObjectRef Template(const std::string& name) override {
        try {
            return ObjectRef(&world.Template(name));
        } catch (const DataError& e) {
            // Adds the template's name to the message, so that a fault inside a template can be
            // traced from the file that uses it.
            throw DataError("template " + Quote(name) + ": " + e.what());
        }
    }

    // Knows only objects with an id in the file being built; the inner objects of a template copy
    // are not found.
    Object* Find(const std::string& id) const {
        auto it = Ids.find(id);
        return it == Ids.end() ? nullptr : it->second;
    }

    // Needs all objects, components and patches in place, because a reference may point to an
    // entry further down or to a component that is added late. Any target that is missing ends the
    // load with the place recorded when the reference was read.
    void ResolveAll() {
        for (const PendingRef& r : refs) {
            if (!r.Slot) continue;                 // forgotten
            Object* target = Find(r.Id);
            if (!target) throw DataError(r.Where + ": no object with id " + Quote(r.Id) + " in this file");
            // Without a picker the reference is to the object itself and not to one of its
            // components.
            if (!r.Pick) {
                *r.Slot = target->SelfHandle();
                continue;
            }
            Component* c = r.Pick(*target);
            // The message takes the last word of Wanted: "a Door" gives "Door". Without a space
            // rfind gives npos, which plus 1 wraps to 0, and the whole text is used.
            if (!c) throw DataError(r.Where + ": object " + Quote(r.Id) + " has no " + r.Wanted.substr(r.Wanted.rfind(' ') + 1));
            *r.Slot = c->SelfHandle();
        }
        for (const PendingCall& p : calls) {
            if (!p.Call) continue;                 // forgotten
            Object* target = Find(p.Id);
            if (!target) throw DataError(p.Where + ": no object with id " + Quote(p.Id) + " in this file");
            const Component* found = nullptr;      // the first of the type, as Call() finds it
            for (const auto& c : target->Components())
                if (!found && c->TypeName() == p.Call->Component) found = c.get();
            if (!found) throw DataError(p.Where + ": object " + Quote(p.Id) + " has no component " + p.Call->Component);
            // Checked at load, so a wrong method name is reported with its place in the file and
            // not when the call is made.
            if (!found->Type().FindMethod(p.Call->Method))
                throw DataError(p.Where + ": " + p.Call->Component + " has no method " + Quote(p.Call->Method));
            p.Call->Target = ObjectRef(target);
        }
    }

    // Set by ReadFields before each field is read and copied into every pending record, since the
    // record is resolved long after the reader has moved on.
    std::string Here;                          // the place now being read
    std::map<std::string, Object*> Ids;

private:
    struct PendingRef {
        std::string Id;
        Handle* Slot;
        std::function<Component*(Object&)> Pick;
        std::string Wanted, Where;
    };
    struct PendingCall {
        std::string Id;
        MethodCall* Call;
        std::string Where;
    };
    // The two overloads turn the type of the slot into the flag that tells which list the index
    // belongs to.
    void Track(const Handle* slot, std::size_t index) { Replace(slot, {false, index}); }
    void Track(const MethodCall* call, std::size_t index) { Replace(call, {true, index}); }
    struct Pending {
        bool Call;
        std::size_t Index;
    };
    // A slot read twice keeps only its last reading.
    void Replace(const void* at, Pending p) {
        // try_emplace leaves an existing entry as it is, so the older record can still be dropped
        // before the new one takes its place. This happens when an override or a patch sets a
        // reference field that was read before.
        auto [it, fresh] = waiting.try_emplace(at, p);
        if (fresh) return;
        Drop(it->second);
        it->second = p;
    }
    // Records are emptied and not erased: the waiting map refers to them by index, and erasing one
    // would shift those behind it.
    void Drop(const Pending& p) {
        if (p.Call) calls[p.Index].Call = nullptr;
        else refs[p.Index].Slot = nullptr;
    }
    World& world;
    std::vector<PendingRef> refs;
    std::vector<PendingCall> calls;
    std::map<const void*, Pending> waiting;     // by the address of the slot
};

// The pointer leads into j and lives no longer than its document. A key that is present with the
// value null gives a pointer to that null, so the callers' type checks refuse it instead of taking
// it for absent.
const Json* Get(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string GetString(const Json& j, const char* key, const std::string& where) {
    const Json* v = Get(j, key);
    // An absent key and an empty string look the same to the caller, which tests the result with
    // empty().
    if (!v) return {};
    if (!v->is_string()) throw DataError(where + ": " + key + ": expected a string, got " + DescribeJson(*v));
    return v->get<std::string>();
}

// A field the component cannot do without takes no null, and a list without empty places no null item.
void CheckPlaces(const FieldInfo& field, const TypeData& type, const Json& value, const std::string& here) {
    if (field.Required && value.is_null()) throw DataError(here + ": null, but " + type.Name + " cannot do without it");
    // A value that is no list passes here; the field's own reader decides what to make of it.
    if (!field.NoNullItems || !value.is_array()) return;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (value[i].is_null()) throw DataError(here + ": item " + std::to_string(i) + ": null in a list that holds no empty places");
}

// Once a scene's file is built, patches and template copies included: a field its component cannot
// do without that is still empty. Templates are left to the scenes that place them.
void CheckRequired(const Object& o, const std::string& where) {
    for (const auto& c : o.Components()) {
        const TypeData& type = c->Type();
        // A field whose type offers no test for emptiness is skipped, even when it is required.
        for (const FieldInfo& f : type.Fields)
            if (f.Required && f.IsEmpty && f.IsEmpty(*c))
                throw DataError(where + ": component " + type.Name + ": field " + f.Name + ": left empty, but " + type.Name +
                                " cannot do without it");
    }
}

void CheckRequiredFields(const Parsed& parsed, const std::vector<Object*>& made) {
    // Used to stop the walk below at children that are entries themselves. They have their own
    // turn in the outer loop and are then named by their own place in the file.
    const std::set<const Object*> entries(made.begin(), made.end());
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (!made[i]) continue;
        const std::string where = Where(parsed.Entries[i]);
        CheckRequired(*made[i], where);
        // A template copy's inner objects are no entries of the file: named under the entry.
        std::vector<const Object*> inner(made[i]->GetTransform().Children().begin(), made[i]->GetTransform().Children().end());
        while (!inner.empty()) {
            const Object* o = inner.back();
            inner.pop_back();
            if (entries.count(o)) continue;
            CheckRequired(*o, where + ": inner object " + Quote(o->Name));
            inner.insert(inner.end(), o->GetTransform().Children().begin(), o->GetTransform().Children().end());
        }
    }
}

// Shared by new components, overrides and patches. Only the fields present in the JSON are
// written; the others keep the value they had, be it the default or the template's.
void ReadFields(Component& c, const Json& fields, FileContext& ctx, const std::string& where) {
    const TypeData& type = c.Type();
    if (!fields.is_object())
        throw DataError(where + ": component " + type.Name + ": expected an object of fields, got " + DescribeJson(fields));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string here = where + ": component " + type.Name + ": field " + it.key();
        if (it.key() == "enabled") {            // not a field: the component starts switched off
            if (!it.value().is_boolean()) throw DataError(here + ": expected true or false, got " + DescribeJson(it.value()));
            c.SetEnabled(it.value().get<bool>());
            continue;
        }
        const FieldInfo* field = type.FindField(it.key());
        if (!field) throw DataError(here + ": " + type.Name + " has no such field");
        // Must be set before Read, since the reader may register references that copy it for their
        // messages.
        ctx.Here = here;
        CheckPlaces(*field, type, it.value(), here);
        try {
            field->Read(c, it.value(), ctx);
        } catch (const std::exception& e) {        // a reader's own DataError, or a library's fault
            throw DataError(here + ": " + e.what());
        }
    }
}

void ReadComponents(Object& o, const Json& components, FileContext& ctx, const std::string& where) {
    if (!components.is_object())
        throw DataError(where + ": components: expected an object keyed by component type, got " + DescribeJson(components));
    for (auto it = components.begin(); it != components.end(); ++it) {
        const TypeData* type = TypeRegistry::Find(it.key());
        if (!type) throw DataError(where + ": unknown component " + Quote(it.key()));
        // The component is added before its fields are read, so a bad field leaves it half filled.
        // Build then discards the object as a whole.
        Component* c = o.AddComponent(*type);
        ReadFields(*c, it.value(), ctx, where);
    }
}

// Field values for components the object already has: a template's overrides, or a patch.
void ReadOverrides(Object& o, const Json& overrides, FileContext& ctx, const std::string& where,
                   const char* key = "override", const char* owner = "the template") {
    if (!overrides.is_object())
        throw DataError(where + ": " + key + ": expected an object keyed by component type, got " + DescribeJson(overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        Component* target = nullptr;
        // With several components of one type only the first is changed, the same one that start
        // calls and method references pick.
        for (const auto& c : o.Components())
            if (!target && c->TypeName() == it.key()) target = c.get();
        // Overrides never add a component: a name the object lacks is taken as an error in the
        // file.
        if (!target) throw DataError(where + ": " + key + ": " + owner + " has no component " + Quote(it.key()));
        ReadFields(*target, it.value(), ctx, where);
    }
}

std::string PatchWhere(const Entry& e) {
    const Json& j = *e.Data;
    const std::string id = j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "";
    return e.File + ": patch " + (id.empty() ? "#" + std::to_string(e.Position + 1) : "(id " + id + ")");
}

void ReadPatchList(Parsed& parsed, const Json& patches, const std::string& path) {
    if (!patches.is_array()) throw DataError(path + ": patch: expected a list");
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const Entry e{&patches[i], path, static_cast<int>(i)};
        const Json& p = patches[i];
        // With both keys required and a size of 2, any further key is refused too. The id is known
        // to be a string from here on, which lets the later passes read it without checking again.
        if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || !p.contains("components") || p.size() != 2)
            throw DataError(PatchWhere(e) + ": expected {\"id\": ..., \"components\": {...}}");
        parsed.Patches.push_back(e);
    }
}

// A file has the last word over what its includes patched. Else one patch an object in a file, and
// one value a field: two files apart that patch one field would leave it to the order of the includes.
void CheckPatchOrder(const Parsed& parsed) {
    const auto place = [](const Entry& e) { return e.File + ": patch #" + std::to_string(e.Position + 1); };
    // IncludedBy holds for each file those that include it directly or through others, so a patch
    // may also override one from several levels down.
    const auto includes = [&](const Entry& later, const Entry& earlier) {
        const auto by = parsed.IncludedBy.find(earlier.File);
        return by != parsed.IncludedBy.end() && by->second.count(later.File) > 0;
    };
    std::map<std::pair<std::string, std::string>, const Entry*> inFile;     // by file and id
    std::map<std::string, const Entry*> byField;                            // by id, component and field
    for (const Entry& e : parsed.Patches) {
        const std::string id = (*e.Data)["id"].get<std::string>();
        if (const auto [first, fresh] = inFile.try_emplace({e.File, id}, &e); !fresh)
            throw DataError(place(e) + ": object " + Quote(id) + " is patched already in this file, by patch #" +
                            std::to_string(first->second->Position + 1));
        const Json& components = (*e.Data)["components"];
        // A malformed patch is passed over here because ReadOverrides reports it with a more
        // precise message.
        if (!components.is_object()) continue;                             // named when it is read
        for (auto c = components.begin(); c != components.end(); ++c) {
            if (!c.value().is_object()) continue;
            for (auto f = c.value().begin(); f != c.value().end(); ++f) {
                // The three parts are joined by line breaks into one key, so patches of different
                // fields of the same object do not meet.
                const auto [last, fresh] = byField.try_emplace(id + "\n" + c.key() + "\n" + f.key(), &e);
                if (fresh) continue;
                if (!includes(e, *last->second))
                    throw DataError(place(e) + ": component " + c.key() + ": field " + f.key() + " of object " + Quote(id) +
                                    " is patched already, by " + place(*last->second));
                // From now on this patch holds the field, and a later one has to come from a file
                // that includes this one.
                last->second = &e;
            }
        }
    }
}

// Changes objects that the file or its includes made; with keptOnly, patches of objects left out
// are skipped.
void ApplyPatches(const Parsed& parsed, FileContext& ctx, bool keptOnly) {
    // The order is checked for all patches before the first is applied, so a conflict is reported
    // before any object is changed.
    CheckPatchOrder(parsed);
    for (const Entry& e : parsed.Patches) {
        const std::string id = (*e.Data)["id"].get<std::string>();
        Object* o = ctx.Find(id);
        if (!o) {
            if (keptOnly) continue;
            throw DataError(PatchWhere(e) + ": no object with id " + Quote(id) + " in this file or its includes");
        }
        // The same path as for template overrides, with other words for the messages. References
        // read here replace those already waiting for the same slot.
        ReadOverrides(*o, (*e.Data)["components"], ctx, PatchWhere(e), "components", "the object");
    }
}

void ReadPose(Object& o, const Json& j, FileContext& ctx, const std::string& where) {
    Transform& t = o.GetTransform();
    // Returns false for an absent key, and the setter is then not called: a template copy keeps
    // the position, rotation or scale of its template unless the entry gives its own.
    auto vec = [&](const char* key, Vector3& out) {
        const Json* v = Get(j, key);
        if (!v) return false;
        try {
            FieldCodec<Vector3>::Read(*v, out, ctx);
        } catch (const DataError& e) {
            throw DataError(where + ": " + key + ": " + e.what());
        }
        return true;
    };
    Vector3 v;
    if (vec("position", v)) t.SetLocalPosition(v);
    if (vec("rotation", v)) t.SetLocalEulerAngles(v);
    if (vec("scale", v)) t.SetLocalScale(v);
}

void ReadFlags(Object& o, const Json& j, const std::string& where) {
    if (const Json* tag = Get(j, "tag")) {
        if (!tag->is_string()) throw DataError(where + ": tag: expected a string, got " + DescribeJson(*tag));
        o.Tag = tag->get<std::string>();
    }
    if (const Json* layer = Get(j, "layer")) {
        int value = -1;
        // The start value of -1 lies outside the range. Layers 0 and 31 pass, 32 is refused.
        if (!ReadWholeInt(*layer, value) || value < 0 || value > 31)
            throw DataError(where + ": layer: expected an integer from 0 to 31, got " + DescribeJson(*layer));
        o.SetLayer(value);
    }
    // These two are only checked here and take effect later in Build, once parents are set. Build
    // reads them with value(), which throws on another type without naming the object, so this
    // check has to come first.
    for (const char* key : {"active", "keep"}) {
        const Json* v = Get(j, key);
        if (v && !v->is_boolean()) throw DataError(where + ": " + key + ": expected true or false, got " + DescribeJson(*v));
    }
}

// Checks each start step and turns it into a call on a component handle, but runs nothing. The
// list order is kept.
std::vector<StartCall> ReadStarts(Object& o, const Json& starts, const std::string& where) {
    std::vector<StartCall> out;
    if (!starts.is_array()) throw DataError(where + ": start: expected a list, got " + DescribeJson(starts));
    for (const Json& s : starts) {
        const std::string here = where + ": start " + DescribeJson(s);
        // The two tests for routine and method are equal when both keys are present or both are
        // missing. Together with a size of 2 this leaves exactly one of them beside the component.
        if (!s.is_object() || s.size() != 2 || !s.contains("component") || !s["component"].is_string() ||
            (s.contains("routine") == s.contains("method")))
            throw DataError(here + ": expected {\"component\": ..., \"routine\": ...} or {\"component\": ..., \"method\": ...}");
        const std::string typeName = s["component"].get<std::string>();
        const bool isRoutine = s.contains("routine");
        const Json& name = isRoutine ? s["routine"] : s["method"];
        if (!name.is_string()) throw DataError(here + ": the name must be a string");
        const Component* target = nullptr;
        for (const auto& c : o.Components())
            if (!target && c->TypeName() == typeName) target = c.get();
        if (!target) throw DataError(here + ": the object has no component " + typeName);
        const std::string n = name.get<std::string>();
        if (isRoutine) {
            const RoutineInfo* r = target->Type().FindRoutine(n);
            if (!r) throw DataError(here + ": " + typeName + " has no routine " + Quote(n));
            // A routine without a Start function needs arguments, which a start step has no way to
            // give.
            if (!r->Start) throw DataError(here + ": " + typeName + "." + n + " takes arguments");
        } else if (!target->Type().FindMethod(n)) {
            throw DataError(here + ": " + typeName + " has no method " + Quote(n));
        }
        out.push_back({target->SelfHandle(), n, isRoutine});
    }
    return out;
}

// Adds the file's includes first, then its own objects, then its own patches, so what is included
// comes before what builds on it. The two lists describe the same stack of open files: chain has
// canonical paths to detect loops, given has the paths as written, which match Entry.File and the
// keys of IncludedBy.
void ParseInto(Parsed& parsed, const std::string& path, std::vector<std::string>& chain, std::vector<std::string>& given) {
    std::error_code ec;
    // Canonical paths make two spellings of one file equal, such as a.json and parts/../a.json, so
    // a loop is noticed whatever the spelling.
    const std::string canonical = fs::weakly_canonical(path, ec).string();
    for (const std::string& p : chain)
        if (p == canonical) throw DataError(path + ": includes itself (through " + chain.back() + ")");
    auto doc = std::make_unique<Json>(ReadJsonFile(path));
    const Json& root = *doc;
    // Entries and patches point into the document, so Parsed must keep it for as long as they are
    // used. The document is on the heap behind its pointer, and root stays valid through the move
    // and when the vector grows.
    parsed.Documents.push_back(std::move(doc));
    if (!root.is_object()) throw DataError(path + ": expected an object with \"objects\" (and \"include\")");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "objects" && it.key() != "include" && it.key() != "patch")
            throw DataError(path + ": unknown key " + Quote(it.key()) + " (expected \"objects\", \"include\" and \"patch\")");
    chain.push_back(canonical);
    // The file itself is not in given yet, so only its includers are recorded. When main includes
    // a and a includes b, b gets main and a.
    parsed.IncludedBy[path].insert(given.begin(), given.end());
    given.push_back(path);
    if (const Json* includes = Get(root, "include")) {
        if (!includes->is_array()) throw DataError(path + ": include: expected a list of file names");
        for (const Json& inc : *includes) {
            if (!inc.is_string()) throw DataError(path + ": include: expected a file name, got " + DescribeJson(inc));
            // Names are relative to the folder of the including file: "parts/inn.json" in
            // scenes/town.json leads to scenes/parts/inn.json.
            const fs::path included = fs::path(path).parent_path() / inc.get<std::string>();
            std::error_code ec;
            const fs::file_status status = fs::status(included, ec);
            if (!fs::is_regular_file(status))
                throw DataError(path + ": include " + DescribeJson(inc) + ": " + (fs::exists(status) ? "not a file: " : "no such file: ") +
                                DescribeJson(included.string()));
            ParseInto(parsed, included.string(), chain, given);
        }
    }
    // Only files still open belong on the stacks; if this one stayed, the next include of the same
    // parent would seem to be included by it. After an exception the lists are left as they are,
    // since the whole parse is given up.
    chain.pop_back();
    given.pop_back();
    if (const Json* objects = Get(root, "objects")) {
        if (!objects->is_array()) throw DataError(path + ": objects: expected a list");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            const Json& o = (*objects)[i];
            Entry e{&o, path, static_cast<int>(i)};
            if (!o.is_object()) throw DataError(path + ": object #" + std::to_string(i + 1) + ": expected an object");
            for (auto it = o.begin(); it != o.end(); ++it)
                if (!ObjectKeys.count(it.key())) throw DataError(Where(e) + ": unknown key " + Quote(it.key()));
            parsed.Entries.push_back(e);
        }
    }
    if (const Json* patches = Get(root, "patch")) ReadPatchList(parsed, *patches, path);
}

// The entries under a kept root (used when a run starts in another scene than the first).
std::vector<bool> KeptEntries(const Parsed& parsed) {
    std::map<std::string, std::size_t> byId;
    for (std::size_t i = 0; i < parsed.Entries.size(); ++i) {
        const Json& j = *parsed.Entries[i].Data;
        if (j.contains("id") && j["id"].is_string()) byId[j["id"].get<std::string>()] = i;
    }
    std::vector<bool> kept(parsed.Entries.size(), false);
    for (std::size_t i = 0; i < parsed.Entries.size(); ++i) {
        std::size_t at = i;
        // A loop of parents would climb forever. With n entries a proper chain reaches its root in
        // at most n looks, so after n + 1 the entry is left out, as it is when a parent's id is
        // unknown.
        for (std::size_t guard = 0; guard <= parsed.Entries.size(); ++guard) {
            const Json& j = *parsed.Entries[at].Data;
            auto parent = j.find("parent");
            if (parent == j.end() || !parent->is_string()) {
                const Json* keep = Get(j, "keep");      // checked when the object is built
                kept[i] = keep && keep->is_boolean() && keep->get<bool>();
                break;
            }
            auto it = byId.find(parent->get<std::string>());
            if (it == byId.end()) break;
            at = it->second;
        }
    }
    return kept;
}

// Walks the trees the file made, template copies included, without recursing, and refuses one
// that nests too deep, naming the file's object nearest the place.
void CheckDepth(const Parsed& parsed, const std::vector<Object*>& made) {
    std::map<const Object*, std::size_t> entryOf;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i]) entryOf[made[i]] = i;
    struct Visit {
        const Object* O;
        int Depth;
        std::size_t Entry;
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Starting from roots only means that each tree is walked once and that the depth is
        // counted from its top.
        if (!made[i] || made[i]->GetTransform().Parent()) continue;
        std::vector<Visit> stack{{made[i], 0, i}};
        while (!stack.empty()) {
            const Visit v = stack.back();
            stack.pop_back();
            if (v.Depth > DeepestObject)
                throw DataError(Where(parsed.Entries[v.Entry]) + ": parent: objects nest more than " +
                                std::to_string(DeepestObject) + " deep");
            for (const Object* child : v.O->GetTransform().Children()) {
                auto it = entryOf.find(child);
                // A child that is an entry becomes the name for everything below it; the inside of
                // a template copy keeps the name of the entry that placed it.
                stack.push_back({child, v.Depth + 1, it == entryOf.end() ? v.Entry : it->second});
            }
        }
    }
}

// Lists an object before its children, so the first item of the result is the root. It recurses
// once for each level of the tree.
void Gather(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Object* child : o.GetTransform().Children()) Gather(*child, out);
}

// One list for all calls, so a template load that begins while another is under way sees the names
// of those around it, the outermost first.
std::vector<std::string>& TemplatesLoading() {
    static std::vector<std::string> loading;
    return loading;
}

// Where a parse stopped, as the keys and list places that lead to the value: a SAX handler that
// builds nothing and keeps the path.
class PathTracker : public nlohmann::json_sax<Json> {
public:
    struct Step {
        bool InList = false;
        std::size_t Index = 0;                 // in a list: the place of the value being read
        std::string Key;                       // in an object: the key of the value being read
    };
    std::vector<Step> Path;
    std::size_t End = 0;                       // just past the bad token
    std::string Token;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    // A key arrives while its object is the innermost open container, so the last step is the one
    // to change.
    bool key(string_t& k) override {
        Path.back().Key = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // Returning false ends the parse, and Path stays as it was at the bad token.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception&) override {
        End = position;
        Token = token;
        return false;
    }

private:
    // Index moves on after each finished value and thus always names the one being read. In [1, 2,
    // 1e999] it has reached 2 when the third number fails.
    bool Value() {
        if (!Path.empty() && Path.back().InList) ++Path.back().Index;
        return true;
    }
    bool Open(bool list) {
        Path.push_back({list, 0, {}});
        return true;
    }
    // The closed container counts as one finished value of the list around it, so its own step has
    // to go before Value looks at the last one.
    bool Close() {
        Path.pop_back();
        return Value();
    }
};

// A number too large for a double: nlohmann says only which, so the file is read again to find
// where, and the object it sits in is named from a copy with the number put right.
std::string OverflowPlace(const std::string& path, const std::string& text) {
    PathTracker tracker;
    Json::sax_parse(text, &tracker, nlohmann::detail::input_format_t::json, true, true);
    const std::vector<PathTracker::Step>& steps = tracker.Path;
    // The parser reports the end of the token, and its length leads back to the start. If the
    // reported position is smaller than the token, the start falls back to 0.
    const std::size_t start = tracker.End >= tracker.Token.size() ? tracker.End - tracker.Token.size() : 0;
    std::string place = path;
    std::size_t from = 0;
    // The token is cut out only if the text at start is indeed that token, so the copy is mended
    // in the right spot.
    if (steps.size() >= 2 && steps[0].Key == "objects" && steps[1].InList &&
        text.compare(start, tracker.Token.size(), tracker.Token) == 0) {
        // With exceptions off, a copy that still fails, for instance through a second number that
        // is too large, comes back as a discarded value. It is no object, so the message then
        // names the bare path with keys and items.
        const Json mended = Json::parse(text.substr(0, start) + "0" + text.substr(start + tracker.Token.size()), nullptr,
                                        false, true);
        const std::size_t index = steps[1].Index;
        if (mended.is_object() && mended.contains("objects") && mended["objects"].is_array() && index < mended["objects"].size()) {
            place = Where({&mended["objects"][index], path, static_cast<int>(index)});
            from = 2;
            // For a field the steps are objects, its item, components, the component type and the
            // field. Those five are written in the style of ReadFields, and what lies deeper
            // inside the value is added below.
            if (steps.size() >= 5 && steps[2].Key == "components") {
                place += ": component " + steps[3].Key + ": field " + steps[4].Key;
                from = 5;
            }
        }
    }
    // Steps not yet told in words: from 0 the whole path, from 2 what lies inside the object, from
    // 5 what lies inside the field. Items count from 0 here.
    for (std::size_t i = from; i < steps.size(); ++i)
        place += steps[i].InList ? ": item " + std::to_string(steps[i].Index) : ": " + steps[i].Key;
    const auto before = text.begin() + static_cast<std::ptrdiff_t>(std::min(start, text.size()));
    // One more than the line breaks before the token, so a token in the first line gives 1.
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), before, '\n'));
    return place + ": line " + std::to_string(line) + ": " + tracker.Token + " is too large for a number";
}

} // namespace

// Reads the whole file first and parses it from memory, because OverflowPlace needs the text again
// to find a bad number. Comments in the JSON are accepted.
Json ReadJsonFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        if (ec == std::errc::permission_denied) throw DataError(path + ": cannot be read (" + ec.message() + ")");
        const bool otherReason = ec && ec != std::errc::no_such_file_or_directory;     // a name too long
        throw DataError(path + ": no such file" + (otherReason ? " (" + ec.message() + ")" : ""));
    }
    if (!fs::is_regular_file(status)) throw DataError(path + ": not a file");
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw DataError(path + ": cannot be read");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw DataError(path + ": cannot be read");
    } catch (const std::ios_base::failure& e) {
        throw DataError(path + ": cannot be read: " + e.what());
    }
    // The keys that lead to the value being read, to name the place of a value nested too deep.
    std::vector<std::string> keys;
    struct TooDeep {};
    // Called by the parser while it reads, which stops a file that nests too deep before the value
    // is built. The root has depth 0, so 64 containers inside each other pass and the next one is
    // refused.
    auto watchDepth = [&keys](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key) {
            // Cuts off the keys of values already finished at this depth or below. Levels without
            // a key, the root and each list, are filled with blanks, which the message leaves out.
            keys.resize(static_cast<std::size_t>(depth));
            keys.push_back(parsed.get<std::string>());
        } else if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                   depth >= DeepestValue) {
            // Returning false would only drop the value and let the parse go on, so an exception
            // has to end it.
            throw TooDeep();
        }
        return true;
    };
    try {
        return Json::parse(text, watchDepth, true, true);
    } catch (const TooDeep&) {
        std::string place = path;
        for (const std::string& key : keys)
            if (!key.empty()) place += ": " + key;
        throw DataError(place + ": lists and objects nest more than " + std::to_string(DeepestValue) + " deep");
    } catch (const Json::out_of_range&) {
        throw DataError(OverflowPlace(path, text));
    } catch (const Json::exception& e) {
        throw DataError(path + ": broken JSON: " + e.what());
    }
}

// The name becomes part of a path under scenes or templates, so it has to be a plain file name:
// "town" passes, "parts/town" and "../town" do not.
bool IsSceneName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool SceneExists(std::string_view name) {
    std::error_code ec;                        // a name too long for the file system is no scene
    return IsSceneName(name) && fs::is_regular_file(Resources::Path("scenes/" + std::string(name) + ".json"), ec);
}

// A text that ends in .json and has more before it is returned unchanged as a path; anything else
// has to be a scene name. "levels/town.json" stays as it is, "town" becomes scenes/town.json in
// the resources.
std::string ScenePath(std::string_view nameOrPath) {
    if (nameOrPath.size() > 5 && nameOrPath.substr(nameOrPath.size() - 5) == ".json") return std::string(nameOrPath);
    if (!IsSceneName(nameOrPath)) throw DataError(Quote(std::string(nameOrPath)) + " is not a scene name");
    return Resources::Path("scenes/" + std::string(nameOrPath) + ".json");
}

std::string SceneName(std::string_view nameOrPath) { return fs::path(nameOrPath).stem().string(); }

// Leaves the world alone, so a file can be parsed ahead of time and its faults found before
// anything is built. The result owns the documents its entries point into and must outlive the
// Build that uses it.
Parsed Parse(const std::string& path) {
    Parsed parsed;
    parsed.Path = path;
    std::vector<std::string> chain, given;
    ParseInto(parsed, path, chain, given);
    return parsed;
}

// Either returns a complete set of objects or throws after discarding all it made. The passes
// depend on each other: entries, patches, parents, depth, activity, references, required fields,
// start calls. With keptOnly, entries outside a kept tree are not made.
Built Build(World& world, const Parsed& parsed, int sceneId, bool keptOnly) {
    Built built;
    FileContext ctx(world);
    // Runs parallel to Entries: an entry left out keeps a null here, and each later pass skips it.
    std::vector<Object*> made(parsed.Entries.size(), nullptr);
    const std::vector<bool> kept = keptOnly ? KeptEntries(parsed) : std::vector<bool>();
    std::vector<Object*> unborn;      // discarded if the file turns out bad
    try {
        for (std::size_t i = 0; i < parsed.Entries.size(); ++i) {
            if (keptOnly && !kept[i]) continue;
            const Entry& e = parsed.Entries[i];
            const Json& j = *e.Data;
            const std::string where = Where(e);
            const std::string templateName = GetString(j, "template", where);
            Object* o;
            if (!templateName.empty()) {
                ObjectRef prototype;
                try {
                    prototype = ctx.Template(templateName);
                } catch (const DataError& err) {
                    throw DataError(where + ": " + err.what());
                }
                // The prototype itself is left unchanged; the entry's name, pose, components and
                // overrides go to the copy.
                o = world.CloneTree(*prototype, sceneId);
            } else {
                if (Get(j, "override")) throw DataError(where + ": override needs a template");
                o = &world.NewObject("Object", sceneId);
            }
            // Comes straight after the creation, before anything that can throw, so the handlers
            // below know about the object. For a template copy the inner objects are listed as
            // well.
            Gather(*o, unborn);
            made[i] = o;
            const std::string name = GetString(j, "name", where);
            const std::string id = GetString(j, "id", where);
            if (!name.empty()) o->Name = name;
            else if (o->Name == "Object" && !id.empty()) o->Name = id;
            if (!id.empty() && !ctx.Ids.emplace(id, o).second) throw DataError(where + ": id " + Quote(id) + " is used twice");
            ReadFlags(*o, j, where);
            ReadPose(*o, j, ctx, where);
            // Components come before overrides, so an override finds those of the template as well
            // as those just added.
            if (const Json* c = Get(j, "components")) ReadComponents(*o, *c, ctx, where);
            if (const Json* ov = Get(j, "override")) ReadOverrides(*o, *ov, ctx, where);
        }

        // A patch may name any object of the file, so all have to exist. It still comes before
        // ResolveAll, which then also fills the references the patches brought in.
        ApplyPatches(parsed, ctx, keptOnly);

        // Parents, activity and the kept flag, once every object of the file exists.
        for (std::size_t i = 0; i < parsed.Entries.size(); ++i) {
            if (!made[i]) continue;
            const Json& j = *parsed.Entries[i].Data;
            const std::string where = Where(parsed.Entries[i]);
            const std::string parentId = GetString(j, "parent", where);
            if (!parentId.empty()) {
                Object* parent = ctx.Find(parentId);
                if (!parent) throw DataError(where + ": parent: no object with id " + Quote(parentId) + " in this file");
                // Parents are set one by one, and each is checked against those before it. If A
                // was put under B and B now asks for A, A already lies under B and the entry is
                // refused.
                if (parent == made[i] || parent->GetTransform().IsChildOf(*made[i]))
                    throw DataError(where + ": parent: " + Quote(parentId) + " would make a loop of parents");
                made[i]->GetTransform().SetParent(parent, false);
            }
            if (j.value("keep", false)) {
                // Keeping works on a whole tree from its root, and KeptEntries likewise reads the
                // flag only from the top entry.
                if (!parentId.empty()) throw DataError(where + ": keep: only a root object can be kept across loads");
                made[i]->KeepAcrossLoads();
            }
        }
        CheckDepth(parsed, made);
        // Objects are switched off only once the trees are complete and known not to be too deep.
        for (std::size_t i = 0; i < parsed.Entries.size(); ++i)
            if (made[i] && !(*parsed.Entries[i].Data).value("active", true)) made[i]->SetActive(false);

        ctx.ResolveAll();
        // Has to follow ResolveAll: until then a reference field is empty even when the file gives
        // it a target.
        if (sceneId != world.TemplateSceneId()) CheckRequiredFields(parsed, made);

        for (std::size_t i = 0; i < parsed.Entries.size(); ++i) {
            if (!made[i]) continue;
            if (const Json* starts = Get(*parsed.Entries[i].Data, "start")) {
                if (sceneId == world.TemplateSceneId())
                    throw DataError(Where(parsed.Entries[i]) + ": start: start calls belong in scene files, not templates");
                // The handles in the calls are taken from finished objects; the calls themselves
                // wait in the result for RunStartCalls.
                for (StartCall& s : ReadStarts(*made[i], *starts, Where(parsed.Entries[i]))) built.Starts.push_back(std::move(s));
            }
        }
    } catch (const DataError&) {
        world.Discard(unborn);
        throw;
    } catch (const std::exception& e) {         // whatever else bad data provoked: still a data fault
        world.Discard(unborn);
        throw DataError(parsed.Path + ": " + e.what());
    }
    // Only roots are gathered, each with all that lies below it, so no object is listed twice. A
    // parent comes before its children, and roots follow the order of the file.
    for (std::size_t i = 0; i < parsed.Entries.size(); ++i)
        if (made[i] && !made[i]->GetTransform().Parent()) Gather(*made[i], built.Batch);
    return built;
}

void RunStartCalls(const Built& built) {
    for (const StartCall& s : built.Starts) {
        // The cast relies on ReadStarts, which stores handles of components only.
        auto* c = static_cast<Component*>(Handles::Resolve(s.Target));
        if (!c) continue;                      // destroyed by an earlier start step
        if (s.IsRoutine) c->StartRoutine(s.Name);
        else c->CallMethod(s.Name);
    }
}

// Builds the template's objects in the world's template scene and returns the root, which Build
// copies for each entry that uses it. The name stays in the loading list for the length of the
// call.
Object& LoadTemplate(World& world, const std::string& name) {
    if (!IsSceneName(name)) throw DataError(DescribeJson(name) + " is not a template name");
    const std::string path = Resources::Path("templates/" + name + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        if (ec == std::errc::permission_denied) throw DataError(path + ": cannot be read (" + ec.message() + ")");
        throw DataError("no template file " + DescribeJson(path));
    }
    auto& loading = TemplatesLoading();
    // If a leads to b and b back to a, the list holds a and b when a comes up again, and the load
    // ends here instead of recursing without end.
    for (const std::string& n : loading)
        if (n == name) throw DataError(path + ": the template contains itself");
    loading.push_back(name);
    try {
        Parsed parsed = Parse(path);
        if (parsed.Entries.empty()) throw DataError(path + ": a template needs at least one object");
        Built built = Build(world, parsed, world.TemplateSceneId(), false);
        Object* root = built.Batch.empty() ? nullptr : built.Batch.front();
        // Compares all objects built with those in the tree of the first root. A root with two
        // children beside a second lone root gives 4 against 3 and is refused, since copying the
        // first root would leave the other behind.
        if (built.Batch.size() != 1 + [&] { std::vector<Object*> under; Gather(*root, under); return under.size() - 1; }()) {
            // Build has returned, so its own clean-up no longer covers these objects.
            world.Discard(built.Batch);
            throw DataError(path + ": every object of a template must sit under its first object");
        }
        loading.pop_back();
        return *root;
    } catch (...) {
        loading.pop_back();
        throw;
    }
}

} // namespace SceneLoader
