/*
 * Checks the JSON values of scene data, converts them into field values and writes some of them
 * back for dumps. A value of the wrong shape throws a DataError that quotes it through
 * DescribeJson. A method call cannot find its target while the file is still loading, so its
 * reader leaves that to the LoadContext, and MethodCall::Call looks up the component and method by
 * name when it runs.
 */
#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Describe.h"
#include "platform/Font.h"
#include "platform/Log.h"

std::string DescribeJson(const Json& value) {
    std::string text = value.dump();
    // Cuts to 57 bytes plus three dots, so a quote never exceeds 60 bytes.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

bool ReadWholeInt(const Json& j, int& out) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned values go first because is_number_integer is true for them as well: read as
    // int64_t, 2^64 - 1 would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int>(j.get<uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The range is tested before the cast, which is undefined for a double outside int, and in
        // negated form so that NaN fails too. 3.0 passes; 3.5 and 2147483648.0 do not.
        if (!(d >= lo && d <= hi) || d != std::floor(d)) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

double ReadDataNumber(const Json& j) {
    if (!j.is_number()) throw DataError("expected a number, got " + DescribeJson(j));
    const double d = j.get<double>();
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(std::abs(d) <= LargestDataNumber))
        throw DataError(DescribeJson(j) + " is too large: a number in the data is at most 1e12 in size");
    return d;
}

// Writes only as many floats as the list holds, at most count, so the rest of out keeps what the
// caller put there. An item that fails leaves the earlier ones already written.
void ReadFloats(const Json& j, float* out, int count, int minCount, const char* kind) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > count)
        throw DataError(std::string("expected a ") + kind + ", got " + DescribeJson(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw DataError(std::string("expected a ") + kind + ", got " + DescribeJson(j));
        out[i] = static_cast<float>(ReadDataNumber(j[i]));
    }
}

void ReadColour(const Json& j, float* channels, const char* kind) {
    // Three or four channels are accepted: [1, 0.5, 0] leaves channels[3] at the caller's value,
    // which is how alpha defaults to 1 for a Color. [255, 0, 0] gets through this call and is
    // refused below at channel 0.
    ReadFloats(j, channels, 4, 3, kind);
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!(channels[i] >= 0.f && channels[i] <= 1.f))
            throw DataError("channel " + std::to_string(i) + " is " + DescribeJson(j[i]) + " in " + DescribeJson(j) +
                            ": a colour's channels run from 0 to 1");
}

std::string ReadRefId(const Json& j) {
    if (j.is_null()) return {};
    // The size test refuses extra keys beside "ref", so a misspelt or misplaced field is reported
    // instead of ignored.
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) return j["ref"].get<std::string>();
    throw DataError("expected a reference {\"ref\": \"id\"} or null, got " + DescribeJson(j));
}

Json WriteObjectRef(const Object* target) {
    if (!target) return nullptr;
    return target->Name;             // dumps name the target; they are read by people, not loaded
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& v, LoadContext& ctx) {
    v = TemplateRef();
    if (j.is_null()) return;
    if (!j.is_string()) throw DataError("expected a template name, got " + DescribeJson(j));
    v.Name = j.get<std::string>();
    // Fetched during the read, unlike object references, which wait until the file's objects
    // exist.
    v.Prototype = ctx.Template(v.Name);
}

namespace {
// Null becomes an empty name, which the callers accept as no resource without looking it up.
std::string ReadName(const Json& j, const char* kind) {
    if (j.is_null()) return {};
    if (!j.is_string()) throw DataError(std::string("expected a ") + kind + ", got " + DescribeJson(j));
    return j.get<std::string>();
}
} // namespace

void FieldCodec<ClipRef>::Read(const Json& j, ClipRef& v, LoadContext&) {
    v.Name = ReadName(j, Kind);
    // The path serves only to prove that the clip exists; the field is given the name alone.
    if (!v.Name.empty() && Resources::ClipPath(v.Name).empty())
        throw DataError("no sound clip " + DescribeJson(j) + " (.wav or .ogg) in " + Resources::Path("sounds"));
}

void FieldCodec<TextureRef>::Read(const Json& j, TextureRef& v, LoadContext&) {
    v.Name = ReadName(j, Kind);
    if (!v.Name.empty() && Resources::TexturePath(v.Name).empty())
        throw DataError("no texture " + DescribeJson(j) + " (.png or .jpg) in " + Resources::Path("textures"));
}

void FieldCodec<FontRef>::Read(const Json& j, FontRef& v, LoadContext& ctx) {
    // Reads through the string codec, not ReadName, so null is an error here.
    FieldCodec<std::string>::Read(j, v.Name, ctx);
    std::string path;
    try {
        path = Font::PathOf(v.Name);
    } catch (const std::filesystem::filesystem_error&) {    // a name too long for the file system names no font
    }
    if (path.empty()) throw DataError("no font " + DescribeJson(j) + " (.ttf) in " + Resources::Path("fonts"));
}

void FieldCodec<std::vector<bool>>::Read(const Json& j, std::vector<bool>& v, LoadContext& ctx) {
    if (!j.is_array()) throw DataError(std::string("expected a list, got ") + DescribeJson(j));
    v.assign(j.size(), false);
    for (std::size_t i = 0; i < j.size(); ++i) {
        bool b = false;
        try {
            FieldCodec<bool>::Read(j[i], b, ctx);
        } catch (const DataError& e) {
            throw DataError("item " + std::to_string(i) + ": " + e.what());
        }
        v[i] = b;
    }
}

void FieldCodec<TextRef>::Read(const Json& j, TextRef& v, LoadContext&) {
    v.Name = ReadName(j, Kind);
    if (!v.Name.empty() && !Resources::HasText(v.Name))
        throw DataError("no text resource " + DescribeJson(j) + " (.txt) in " + Resources::Path("text"));
}

void FieldCodec<MethodCall>::Read(const Json& j, MethodCall& v, LoadContext& ctx) {
    // Must come before the overwrite and the null return, or a reference still pending from an
    // earlier read could be resolved into the new value.
    ctx.Forget(&v, &v + 1);
    v = MethodCall();
    if (j.is_null()) return;
    // The order matters: contains guards each [] lookup, since a const Json must not be indexed by
    // a key it lacks.
    if (!j.is_object() || !j.contains("object") || !j.contains("component") || !j.contains("method") ||
        !j["object"].is_string() || !j["component"].is_string() || !j["method"].is_string() || j.size() != 3)
        throw DataError(std::string("expected a ") + Kind + ", got " + DescribeJson(j));
    v.Component = j["component"].get<std::string>();
    v.Method = j["method"].get<std::string>();
    // Takes v by reference to fill in later, so the field must stay at its address until then. The
    // component and method names are not checked here.
    ctx.ResolveCallLater(j["object"].get<std::string>(), v);
}

Json FieldCodec<MethodCall>::Write(const MethodCall& v) {
    if (!v) return nullptr;
    return Json{{"object", v.Target ? Json(v.Target->Name) : Json(nullptr)}, {"component", v.Component}, {"method", v.Method}};
}

bool MethodCall::Call() const {
    Object* target = Target.Get();
    if (!target) {
        Log::ProgrammingError("call of ", Component, ".", Method, ": its object is gone");
        return false;
    }
    // Matches the exact type name and calls only the first such component. Returning straight away
    // also means the loop never steps on through a list the method may have changed.
    for (const auto& c : target->Components())
        if (c->TypeName() == Component) return c->CallMethod(Method);
    Log::ProgrammingError("call of ", Component, ".", Method, ": \"", target->Name, "\" has no ", Component);
    return false;
}
