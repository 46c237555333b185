/*
 * Keeps the data of component types and looks them, and their members, up by name.
 * TypeRegistry::Of calls Register for an entry, fills in its callbacks and fields, then calls
 * Publish, which makes it reachable through Find and All.
 */
#include "platform/Reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/Log.h"

namespace {
struct Registry {
    // Each entry has its own allocation, so the reference Register returns and the pointers in
    // ByName outlast the vector's growth.
    std::vector<std::unique_ptr<TypeData>> Types;
    std::map<std::string, const TypeData*, std::less<>> ByName;
};

Registry& TheRegistry() {
    // Built on first use, because registrations run during static initialization, whose order
    // across .cpp files is not fixed.
    static Registry registry;
    return registry;
}

// The class name as written, without namespaces: the name scene data uses.
std::string ShortName(const std::type_info& id) {
    int status = 0;
    // The result comes from malloc, hence the free below, which does nothing for the null of a
    // failed call.
    char* demangled = abi::__cxa_demangle(id.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : id.name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <typename Info> const Info* FindIn(const std::vector<Info>& list, std::string_view name) {
    for (const Info& i : list)
        if (i.Name == name) return &i;
    return nullptr;
}
} // namespace

const FieldInfo* TypeData::FindField(std::string_view name) const { return FindIn(Fields, name); }
const MethodInfo* TypeData::FindMethod(std::string_view name) const { return FindIn(Methods, name); }
const RoutineInfo* TypeData::FindRoutine(std::string_view name) const { return FindIn(Routines, name); }

namespace TypeRegistry {

TypeData& Register(const std::type_info& id, std::function<std::unique_ptr<Component>()> create) {
    auto data = std::make_unique<TypeData>();
    data->Name = ShortName(id);
    data->Create = std::move(create);
    TheRegistry().Types.push_back(std::move(data));
    return *TheRegistry().Types.back();
}

void Publish(TypeData& data) {
    // emplace leaves an existing entry alone: a second type of the same name stays in Types and
    // works through Of, but Find and All do not give it.
    auto [it, added] = TheRegistry().ByName.emplace(data.Name, &data);
    if (!added) Log::Write("component type name \"", data.Name, "\" is registered twice; data reaches the first");
}

const TypeData* Find(std::string_view name) {
    auto it = TheRegistry().ByName.find(name);
    return it == TheRegistry().ByName.end() ? nullptr : it->second;
}

std::vector<const TypeData*> All() {
    std::vector<const TypeData*> out;
    for (const auto& [name, type] : TheRegistry().ByName) out.push_back(type);
    return out;
}

} // namespace TypeRegistry
