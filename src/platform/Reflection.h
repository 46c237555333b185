#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Ref.h"

class Component;
class Routine;
class LoadContext;
using Json = nlohmann::ordered_json;

// What the engine knows of a component type: how to make one, which callbacks it overrides, and the
// fields, methods and routines that scene data and other components may reach by name.
struct FieldInfo {
    std::string Name;
    std::string Kind;                                           // "integer", "object reference", ...
    std::function<void(Component&, const Json&, LoadContext&)> Read;   // throws DataError
    std::function<void(const Component&, Json&)> Write;
    std::function<void(Component&, const Component&)> Copy;
    std::function<void(Component&, const std::function<void(Handle&)>&)> VisitHandles;   // may be empty
    std::function<bool(const Component&)> IsEmpty;             // references and names: none held; may be empty
    bool Required = false;       // the component cannot do without it: null, or none after a scene's build, is refused
    bool NoNullItems = false;    // a list with no empty places: a null item is refused
};

struct MethodInfo {
    std::string Name;
    std::function<void(Component&)> Call;
};

struct RoutineInfo {
    std::string Name;
    std::function<Routine(Component&)> Start;                   // empty when it takes arguments
    std::vector<std::byte> MemberKey;                           // the member pointer's bytes
};

struct TypeData {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    bool HasFrame = false, HasPhysicsStep = false, HasStart = false;
    // The contact callbacks it overrides: each contact event goes only to the types that listen.
    bool HasTriggerEnter = false, HasTriggerStay = false, HasTriggerExit = false;
    bool HasCollisionEnter = false, HasCollisionExit = false;
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;
    std::vector<RoutineInfo> Routines;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const RoutineInfo* FindRoutine(std::string_view name) const;
};

// Handed to a type's Describe function; its member templates live in platform/Describe.h, which the
// .cpp that defines Describe includes.
template <typename T> class TypeInfo {
public:
    explicit TypeInfo(TypeData& data) : data(data) {}
    template <typename F> TypeInfo& Field(const char* name, F T::*member);
    // Mark the field declared just before: see FieldInfo::Required and NoNullItems.
    TypeInfo& Required();
    TypeInfo& NoNullItems();
    TypeInfo& Method(const char* name, void (T::*method)());
    template <typename... Params> TypeInfo& Routine(const char* name, ::Routine (T::*routine)(Params...));

private:
    TypeData& data;
};

namespace TypeRegistry {

const TypeData* Find(std::string_view name);
std::vector<const TypeData*> All();

// Builds and registers a type's data once; the first type registered under a name owns the name.
TypeData& Register(const std::type_info& id, std::function<std::unique_ptr<Component>()> create);
void Publish(TypeData& data);

template <typename T> constexpr bool Overrides(auto member, auto baseMember) {
    return !std::is_same_v<decltype(member), decltype(baseMember)>;
}

// Component, named through T so that it need only be complete where Of<T> is used.
template <typename T> struct BaseOf { using Type = Component; };

template <typename T> const TypeData& Of() {
    static const TypeData& data = [] () -> const TypeData& {
        TypeData& d = Register(typeid(T), [] { return std::unique_ptr<Component>(new T()); });
        using Base = typename BaseOf<T>::Type;
        d.HasFrame = Overrides<T>(&T::OnFrame, &Base::OnFrame);
        d.HasPhysicsStep = Overrides<T>(&T::OnPhysicsStep, &Base::OnPhysicsStep);
        d.HasStart = Overrides<T>(&T::OnStart, &Base::OnStart);
        d.HasTriggerEnter = Overrides<T>(&T::OnTriggerEnter, &Base::OnTriggerEnter);
        d.HasTriggerStay = Overrides<T>(&T::OnTriggerStay, &Base::OnTriggerStay);
        d.HasTriggerExit = Overrides<T>(&T::OnTriggerExit, &Base::OnTriggerExit);
        d.HasCollisionEnter = Overrides<T>(&T::OnCollisionEnter, &Base::OnCollisionEnter);
        d.HasCollisionExit = Overrides<T>(&T::OnCollisionExit, &Base::OnCollisionExit);
        if constexpr (requires(TypeInfo<T>& t) { T::Describe(t); }) {
            TypeInfo<T> info(d);
            T::Describe(info);
        }
        Publish(d);
        return d;
    }();
    return data;
}

} // namespace TypeRegistry

// In a component's .cpp: makes the type known by name before any scene loads.
#define REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool registered_##T = (TypeRegistry::Of<T>(), true)
