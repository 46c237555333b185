#pragma once
// The part of reflection that a component's Describe function needs: field codecs that read and
// write scene data, and TypeInfo's member templates. Included by .cpp files only.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/DataError.h"
#include "platform/MathTypes.h"
#include "platform/Reflection.h"
#include "platform/Resources.h"

// What a field reader needs of the file being loaded: references are resolved once every object of
// the file exists, templates are loaded on first use.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // pick finds the component the reference wants on the target object (nullptr: the object itself).
    virtual void ResolveLater(const std::string& id, Handle& slot,
                              std::function<Component*(Object&)> pick, std::string wanted) = 0;
    virtual void ResolveCallLater(const std::string& id, MethodCall& call) = 0;
    // A field read again (a patch over a template's value) drops what its old storage waited for:
    // that storage is overwritten or freed before the references resolve.
    virtual void Forget(const void* begin, const void* end) = 0;
    virtual ObjectRef Template(const std::string& name) = 0;
};

std::string DescribeJson(const Json& value);     // a short quote of a value for error messages

template <typename F, typename = void> struct FieldCodec;

// An integer that fits an int; whole numbers written as 3.0 count too.
bool ReadWholeInt(const Json& j, int& out);

template <> struct FieldCodec<int> {
    static constexpr const char* Kind = "integer";
    static void Read(const Json& j, int& v, LoadContext&) {
        if (!ReadWholeInt(j, v)) throw DataError("expected an integer, got " + DescribeJson(j));
    }
    static Json Write(const int& v) { return v; }
};

// Numbers in the data are at most this large, so that the squares and products of a few of them
// stay finite in float arithmetic (2^62 squared is not).
constexpr double LargestDataNumber = 1e12;

// A number within those bounds; anything else throws DataError.
double ReadDataNumber(const Json& j);

template <> struct FieldCodec<float> {
    static constexpr const char* Kind = "number";
    static void Read(const Json& j, float& v, LoadContext&) { v = static_cast<float>(ReadDataNumber(j)); }
    static Json Write(const float& v) { return v; }
};

template <> struct FieldCodec<double> {
    static constexpr const char* Kind = "number";
    static void Read(const Json& j, double& v, LoadContext&) { v = ReadDataNumber(j); }
    static Json Write(const double& v) { return v; }
};

template <> struct FieldCodec<bool> {
    static constexpr const char* Kind = "bool";
    static void Read(const Json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) throw DataError("expected true or false, got " + DescribeJson(j));
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static constexpr const char* Kind = "string";
    static void Read(const Json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) throw DataError("expected a string, got " + DescribeJson(j));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

void ReadFloats(const Json& j, float* out, int count, int minCount, const char* kind);

template <int N> struct VectorCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& v, const char* kind) { ReadFloats(j, &v[0], N, N, kind); }
    static Json Write(const V& v) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
};

template <> struct FieldCodec<Vector2> {
    static constexpr const char* Kind = "vector of 2 numbers";
    static void Read(const Json& j, Vector2& v, LoadContext&) { VectorCodec<2>::Read(j, v, Kind); }
    static Json Write(const Vector2& v) { return VectorCodec<2>::Write(v); }
};
template <> struct FieldCodec<Vector3> {
    static constexpr const char* Kind = "vector of 3 numbers";
    static void Read(const Json& j, Vector3& v, LoadContext&) { VectorCodec<3>::Read(j, v, Kind); }
    static Json Write(const Vector3& v) { return VectorCodec<3>::Write(v); }
};
template <> struct FieldCodec<Vector4> {
    static constexpr const char* Kind = "vector of 4 numbers";
    static void Read(const Json& j, Vector4& v, LoadContext&) { VectorCodec<4>::Read(j, v, Kind); }
    static Json Write(const Vector4& v) { return VectorCodec<4>::Write(v); }
};

// Channels run from 0 to 1: a colour written on the 0 to 255 scale is refused, not drawn white.
void ReadColour(const Json& j, float* channels, const char* kind);

template <> struct FieldCodec<Color> {
    static constexpr const char* Kind = "colour [r, g, b] or [r, g, b, a]";
    static void Read(const Json& j, Color& c, LoadContext&) {
        float v[4] = {1, 1, 1, 1};
        ReadColour(j, v, Kind);
        c = {v[0], v[1], v[2], v[3]};
    }
    static Json Write(const Color& c) { return Json::array({c.R, c.G, c.B, c.A}); }
};

// Data: {"ref": "id"} names an object of the same file; null means none.
std::string ReadRefId(const Json& j);

template <typename T> struct FieldCodec<Ref<T>> {
    static constexpr const char* Kind = "reference";
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        ctx.Forget(&v, &v + 1);
        v = Ref<T>();
        const std::string id = ReadRefId(j);
        if (id.empty()) return;
        if constexpr (std::is_same_v<T, Object>) {
            ctx.ResolveLater(id, v.RawHandleForLoad(), nullptr, "an object");
        } else {
            ctx.ResolveLater(id, v.RawHandleForLoad(),
                             [](Object& o) -> Component* { return o.GetComponent<T>(); },
                             "a component " + TypeRegistry::Of<T>().Name);
        }
    }
    static Json Write(const Ref<T>& v);
    static bool IsEmpty(const Ref<T>& v) { return !v; }
    template <typename Fn> static void VisitHandles(Ref<T>& v, Fn&& fn) { fn(v.RawHandleForLoad()); }
};

Json WriteObjectRef(const Object* target);

template <typename T> Json FieldCodec<Ref<T>>::Write(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, Object>) return WriteObjectRef(v.Get());
    else return WriteObjectRef(v ? &v->GetObject() : nullptr);
}

template <> struct FieldCodec<TemplateRef> {
    static constexpr const char* Kind = "template name";
    static void Read(const Json& j, TemplateRef& v, LoadContext& ctx);
    static Json Write(const TemplateRef& v) { return v.Name.empty() ? Json(nullptr) : Json(v.Name); }
    static bool IsEmpty(const TemplateRef& v) { return v.Name.empty(); }
};

template <> struct FieldCodec<ClipRef> {
    static constexpr const char* Kind = "sound clip name";
    static void Read(const Json& j, ClipRef& v, LoadContext&);
    static Json Write(const ClipRef& v) { return v.Name; }
    static bool IsEmpty(const ClipRef& v) { return v.Name.empty(); }
};

template <> struct FieldCodec<TextureRef> {
    static constexpr const char* Kind = "texture name";
    static void Read(const Json& j, TextureRef& v, LoadContext&);
    static Json Write(const TextureRef& v) { return v.Name; }
    static bool IsEmpty(const TextureRef& v) { return v.Name.empty(); }
};

template <> struct FieldCodec<FontRef> {
    static constexpr const char* Kind = "font name";
    static void Read(const Json& j, FontRef& v, LoadContext&);
    static Json Write(const FontRef& v) { return v.Name; }
};

template <> struct FieldCodec<TextRef> {
    static constexpr const char* Kind = "text resource name";
    static void Read(const Json& j, TextRef& v, LoadContext&);
    static Json Write(const TextRef& v) { return v.Name; }
    static bool IsEmpty(const TextRef& v) { return v.Name.empty(); }
};

// Data: {"object": "id", "component": "Type", "method": "Name"}.
template <> struct FieldCodec<MethodCall> {
    static constexpr const char* Kind = "method call {object, component, method}";
    static void Read(const Json& j, MethodCall& v, LoadContext& ctx);
    static Json Write(const MethodCall& v);
    static bool IsEmpty(const MethodCall& v) { return !v; }
    template <typename Fn> static void VisitHandles(MethodCall& v, Fn&& fn) { fn(v.Target.RawHandleForLoad()); }
};

template <typename E> struct FieldCodec<std::vector<E>> {
    static constexpr const char* Kind = "list";
    static void Read(const Json& j, std::vector<E>& v, LoadContext& ctx) {
        if (!j.is_array()) throw DataError(std::string("expected a list, got ") + DescribeJson(j));
        Forget(v, ctx);
        v.clear();
        v.resize(j.size());     // sized once: references resolve into these elements later
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<E>::Read(j[i], v[i], ctx);
            } catch (const DataError& e) {
                throw DataError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    // Lists of lists hold their elements' storage apart, so each is forgotten.
    static void Forget(std::vector<E>& v, LoadContext& ctx) {
        if (v.empty()) return;
        if constexpr (requires { FieldCodec<E>::Forget(v[0], ctx); })
            for (E& e : v) FieldCodec<E>::Forget(e, ctx);
        ctx.Forget(v.data(), v.data() + v.size());
    }
    static Json Write(const std::vector<E>& v) {
        Json out = Json::array();
        for (const E& e : v) out.push_back(FieldCodec<E>::Write(e));
        return out;
    }
    template <typename Fn> static void VisitHandles(std::vector<E>& v, Fn&& fn) {
        if constexpr (requires(E& e) { FieldCodec<E>::VisitHandles(e, fn); })
            for (E& e : v) FieldCodec<E>::VisitHandles(e, fn);
    }
};

// Lists of flags: std::vector<bool> hands out proxies, so the generic list codec cannot bind them.
template <> struct FieldCodec<std::vector<bool>> {
    static constexpr const char* Kind = "list of true/false";
    static void Read(const Json& j, std::vector<bool>& v, LoadContext& ctx);
    static Json Write(const std::vector<bool>& v) {
        Json out = Json::array();
        for (bool b : v) out.push_back(b);
        return out;
    }
};

// Enumerations are stored as their integer codes.
template <typename E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* Kind = "integer";
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        int i = 0;
        FieldCodec<int>::Read(j, i, ctx);
        v = static_cast<E>(i);
    }
    static Json Write(const E& v) { return static_cast<int>(v); }
};

template <typename T>
template <typename F>
TypeInfo<T>& TypeInfo<T>::Field(const char* name, F T::*member) {
    using Codec = FieldCodec<F>;
    FieldInfo f;
    f.Name = name;
    f.Kind = Codec::Kind;
    f.Read = [member](Component& c, const Json& j, LoadContext& ctx) { Codec::Read(j, static_cast<T&>(c).*member, ctx); };
    f.Write = [member](const Component& c, Json& out) { out = Codec::Write(static_cast<const T&>(c).*member); };
    f.Copy = [member](Component& dst, const Component& src) { static_cast<T&>(dst).*member = static_cast<const T&>(src).*member; };
    if constexpr (requires(F& v) { Codec::VisitHandles(v, [](Handle&) {}); }) {
        f.VisitHandles = [member](Component& c, const std::function<void(Handle&)>& fn) {
            Codec::VisitHandles(static_cast<T&>(c).*member, fn);
        };
    }
    if constexpr (requires(const F& v) { Codec::IsEmpty(v); })
        f.IsEmpty = [member](const Component& c) { return Codec::IsEmpty(static_cast<const T&>(c).*member); };
    data.Fields.push_back(std::move(f));
    return *this;
}

template <typename T> TypeInfo<T>& TypeInfo<T>::Required() {
    if (!data.Fields.empty()) data.Fields.back().Required = true;
    return *this;
}

template <typename T> TypeInfo<T>& TypeInfo<T>::NoNullItems() {
    if (!data.Fields.empty()) data.Fields.back().NoNullItems = true;
    return *this;
}

template <typename T> TypeInfo<T>& TypeInfo<T>::Method(const char* name, void (T::*method)()) {
    data.Methods.push_back({name, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
}

template <typename T>
template <typename... Params>
TypeInfo<T>& TypeInfo<T>::Routine(const char* name, ::Routine (T::*routine)(Params...)) {
    RoutineInfo r;
    r.Name = name;
    if constexpr (sizeof...(Params) == 0)
        r.Start = [routine](Component& c) { return (static_cast<T&>(c).*routine)(); };
    r.MemberKey.resize(sizeof(routine));
    std::memcpy(r.MemberKey.data(), &routine, sizeof(routine));
    data.Routines.push_back(std::move(r));
    return *this;
}
