/*
 * Plays keyframed clips on an object and its children, with the clip chosen each frame from named
 * parameters that other code sets. A JSON controller is parsed once, with its names turned into
 * indices, and shared; each animator keeps its own parameter values, current state and clip time.
 * Those indices hold only while the animator's parameters and targets stand in the controller's
 * order, which Rebind sets up. A frame binds, chooses the first state whose conditions hold,
 * enters it if it is new or triggered again, moves the time on while calling the clip's events,
 * then writes the pose.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

// A controller file, read once and shared by every animator that names it.
struct AnimatorController {
    // The order matters: Rebind casts these values to the animator's own Kind by number, and
    // KindName uses that number as an index.
    enum Kind { Bool, Float, Int, Trigger };
    // Set is the test for triggers: it holds while the value is not zero, and Enter puts the value
    // back to zero.
    enum Op { Is, Above, Below, Equals, Set };
    enum Property { Position, Rotation, Scale };
    struct Parameter {
        std::string Name;
        Kind Type;
        // All kinds share one float: a bool is 1 or 0, and a trigger starts at 0.
        float Default;
    };
    struct Condition {
        int Parameter;
        Op Test;
        float Value;
    };
    struct Key {
        float Time;
        Vector3 Value;
        // Value taken as Euler angles. It is computed for every key, but only Rotation tracks read
        // it.
        Quaternion Turn;
    };
    struct Track {
        // An index into TargetPaths and, in the same order, into the animator's resolved targets.
        int Slot;                          // which target of the animator
        Property What;
        std::vector<Key> Keys;
    };
    struct Event {
        float Time;
        std::string Method;
    };
    struct Clip {
        std::string Name;
        float Length = 1.f;
        bool Loop = false;
        std::vector<Track> Tracks;
        std::vector<Event> Events;
    };
    struct State {
        std::string Name;
        // At -1 the state poses nothing and counts as finished on every frame, so it can be left
        // at once.
        int Clip = -1;
        float Speed = 1.f;
        // At 0 or above, the playing speed is read from this parameter each frame and Speed is
        // ignored.
        int SpeedParameter = -1;
        // All of them must hold. An empty list holds at any time, so such a state works as the
        // fallback, and states listed after it are not reached.
        std::vector<Condition> When;
        // True if any condition is a trigger: the clip then plays to its end before another state
        // is chosen, and a new trigger can restart it.
        bool ByTrigger = false;
    };
    std::string Path;
    std::vector<Parameter> Parameters;
    std::vector<Clip> Clips;
    std::vector<State> States;
    std::vector<std::string> TargetPaths;  // per slot: names of children from the animator's object, by '/'

    int ParameterIndex(std::string_view name) const {
        for (std::size_t i = 0; i < Parameters.size(); ++i)
            if (Parameters[i].Name == name) return static_cast<int>(i);
        return -1;
    }
};

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Refuses any key not in the known set, so a misspelt name fails at load instead of being passed
// over as an absent option.
void Keys(const Json& j, const std::set<std::string>& known, const std::string& where) {
    if (!j.is_object()) throw DataError(where + ": expected an object, got " + DescribeJson(j));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw DataError(where + ": unknown key " + Quote(it.key()));
}

float Number(const Json& j, const std::string& where) {
    try {
        return static_cast<float>(ReadDataNumber(j));
    } catch (const DataError& e) {
        // Puts the place in the file before the reader's own message, which knows only the value.
        throw DataError(where + ": " + e.what());
    }
}

std::string Text(const Json& j, const std::string& where) {
    if (!j.is_string()) throw DataError(where + ": expected a string, got " + DescribeJson(j));
    return j.get<std::string>();
}

// Builds a controller or throws DataError at the first fault, so no half-read one gets out.
// Parameters and clips come before states because states refer to both by index.
std::shared_ptr<const AnimatorController> Parse(const Json& doc, const std::string& path) {
    auto c = std::make_shared<AnimatorController>();
    c->Path = path;
    Keys(doc, {"Parameters", "States", "Clips"}, path);

    if (doc.contains("Parameters")) {
        const Json& ps = doc["Parameters"];
        if (!ps.is_object()) throw DataError(path + ": Parameters: expected {\"name\": default, ...}");
        for (auto it = ps.begin(); it != ps.end(); ++it) {
            const Json& v = it.value();
            AnimatorController::Parameter p{it.key(), AnimatorController::Bool, 0.f};
            if (v.is_boolean()) p = {it.key(), AnimatorController::Bool, v.get<bool>() ? 1.f : 0.f};
            else if (v.is_number_integer()) p = {it.key(), AnimatorController::Int, static_cast<float>(v.get<int>())};
            else if (v.is_number()) p = {it.key(), AnimatorController::Float, Number(v, path + ": parameter " + Quote(it.key()))};
            else if (v == "trigger") p = {it.key(), AnimatorController::Trigger, 0.f};
            else
                throw DataError(path + ": parameter " + Quote(it.key()) + ": expected true/false, a number or \"trigger\", got " +
                                DescribeJson(v));
            c->Parameters.push_back(p);
        }
    }

    std::map<std::string, int, std::less<>> clipIndex;
    // One slot for each distinct target path across all clips. Tracks on "Arm", "Arm/Hand" and
    // again "Arm" get slots 0, 1 and 0, so each path is looked up once per animator.
    std::map<std::string, int> slots;
    if (doc.contains("Clips")) {
        const Json& clips = doc["Clips"];
        if (!clips.is_object()) throw DataError(path + ": Clips: expected {\"name\": {...}, ...}");
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            const std::string where = path + ": clip " + Quote(it.key());
            const Json& j = it.value();
            Keys(j, {"Length", "Loop", "Tracks", "Events"}, where);
            AnimatorController::Clip clip;
            clip.Name = it.key();
            if (j.contains("Length")) clip.Length = Number(j["Length"], where + ": Length");
            // OnFrame wraps a loop by taking Length off the time until it fits; with a length of
            // zero that would not end.
            if (clip.Length <= 0.f) throw DataError(where + ": Length must be above zero");
            if (j.contains("Loop")) {
                if (!j["Loop"].is_boolean()) throw DataError(where + ": Loop: expected true or false");
                clip.Loop = j["Loop"].get<bool>();
            }
            for (const Json& t : j.value("Tracks", Json::array())) {
                const std::string at = where + ": track " + DescribeJson(t);
                Keys(t, {"Target", "Position", "Rotation", "Scale"}, at);
                // Without a Target the path is empty, which Rebind resolves to the animator's own
                // object.
                const std::string target = t.contains("Target") ? Text(t["Target"], at + ": Target") : std::string();
                auto [slot, fresh] = slots.emplace(target, static_cast<int>(c->TargetPaths.size()));
                if (fresh) c->TargetPaths.push_back(target);
                const std::pair<const char*, AnimatorController::Property> properties[] = {
                    {"Position", AnimatorController::Position},
                    {"Rotation", AnimatorController::Rotation},
                    {"Scale", AnimatorController::Scale}};
                // One entry in the file can give up to three tracks, all on the same slot.
                for (const auto& [key, property] : properties) {
                    if (!t.contains(key)) continue;
                    AnimatorController::Track track{slot->second, property, {}};
                    for (const Json& k : t[key]) {
                        if (!k.is_array() || k.size() != 4)
                            throw DataError(at + ": " + key + ": each key is [time, x, y, z], got " + DescribeJson(k));
                        AnimatorController::Key frame{Number(k[0], at), {Number(k[1], at), Number(k[2], at), Number(k[3], at)}, {}};
                        frame.Turn = Math::Euler(frame.Value);
                        // Apply searches the keys forward and relies on this order. Equal times
                        // are allowed and make a jump: with keys at 0, 1, 1 and 2, the pose
                        // reaches the second key at 1 and goes on from the third.
                        if (!track.Keys.empty() && frame.Time < track.Keys.back().Time)
                            throw DataError(at + ": " + key + ": key times must not go back");
                        track.Keys.push_back(frame);
                    }
                    // Apply takes size minus one as the last key, so an empty track must not get
                    // through.
                    if (track.Keys.empty()) throw DataError(at + ": " + key + " has no keys");
                    clip.Tracks.push_back(std::move(track));
                }
            }
            for (const Json& e : j.value("Events", Json::array())) {
                const std::string at = where + ": event " + DescribeJson(e);
                Keys(e, {"Time", "Method"}, at);
                if (!e.contains("Time") || !e.contains("Method")) throw DataError(at + ": needs Time and Method");
                clip.Events.push_back({Number(e["Time"], at), Text(e["Method"], at)});
            }
            // Taken before the push, so it is the position the clip is about to get.
            clipIndex[clip.Name] = static_cast<int>(c->Clips.size());
            c->Clips.push_back(std::move(clip));
        }
    }

    if (doc.contains("States")) {
        if (!doc["States"].is_array()) throw DataError(path + ": States: expected a list");
        for (const Json& s : doc["States"]) {
            const std::string where = path + ": state " + DescribeJson(s);
            Keys(s, {"Name", "Clip", "Speed", "When"}, where);
            AnimatorController::State state;
            state.Name = s.contains("Name") ? Text(s["Name"], where + ": Name") : std::string();
            if (s.contains("Clip")) {
                const std::string name = Text(s["Clip"], where + ": Clip");
                auto it = clipIndex.find(name);
                if (it == clipIndex.end()) throw DataError(where + ": no clip " + Quote(name));
                state.Clip = it->second;
            }
            if (s.contains("Speed")) {
                if (s["Speed"].is_string()) {
                    // A string names the float parameter that drives the speed; a number is a
                    // fixed speed.
                    state.SpeedParameter = c->ParameterIndex(s["Speed"].get<std::string>());
                    if (state.SpeedParameter < 0 || c->Parameters[state.SpeedParameter].Type != AnimatorController::Float)
                        throw DataError(where + ": Speed names no float parameter");
                } else {
                    state.Speed = Number(s["Speed"], where + ": Speed");
                }
            }
            for (const Json& w : s.value("When", Json::array())) {
                const std::string at = where + ": condition " + DescribeJson(w);
                Keys(w, {"Bool", "Float", "Int", "Trigger", "Is", "Above", "Below", "Equals"}, at);
                const std::pair<const char*, AnimatorController::Kind> kinds[] = {
                    {"Bool", AnimatorController::Bool}, {"Float", AnimatorController::Float},
                    {"Int", AnimatorController::Int}, {"Trigger", AnimatorController::Trigger}};
                int found = 0;
                // Starts out as the trigger test, which is why the trigger branch below leaves the
                // test alone.
                AnimatorController::Condition cond{-1, AnimatorController::Set, 0.f};
                // Goes through all the kinds without stopping at the first, so that a condition
                // naming two parameters is counted and refused below.
                for (const auto& [key, kind] : kinds) {
                    if (!w.contains(key)) continue;
                    ++found;
                    const std::string name = Text(w[key], at);
                    cond.Parameter = c->ParameterIndex(name);
                    if (cond.Parameter < 0 || c->Parameters[cond.Parameter].Type != kind)
                        throw DataError(at + ": no " + key + " parameter " + Quote(name));
                    if (kind == AnimatorController::Trigger) {
                        state.ByTrigger = true;
                    } else if (kind == AnimatorController::Bool) {
                        if (!w.contains("Is") || !w["Is"].is_boolean()) throw DataError(at + ": a bool needs \"Is\": true or false");
                        cond.Test = AnimatorController::Is;
                        cond.Value = w["Is"].get<bool>() ? 1.f : 0.f;
                    } else if (w.contains("Above")) {
                        // A condition carries one bound, so a range takes two of them: Above 1
                        // together with Below 5 holds for 3.
                        cond = {cond.Parameter, AnimatorController::Above, Number(w["Above"], at)};
                    } else if (w.contains("Below")) {
                        cond = {cond.Parameter, AnimatorController::Below, Number(w["Below"], at)};
                    } else if (w.contains("Equals") && kind == AnimatorController::Int) {
                        cond = {cond.Parameter, AnimatorController::Equals, Number(w["Equals"], at)};
                    } else {
                        throw DataError(at + ": needs \"Above\" or \"Below\"" + (kind == AnimatorController::Int ? " or \"Equals\"" : ""));
                    }
                }
                if (found != 1) throw DataError(at + ": names one parameter: Bool, Float, Int or Trigger");
                state.When.push_back(cond);
            }
            c->States.push_back(std::move(state));
        }
    }
    return c;
}

// Returns the shared controller for a name, reading its file on first use. The name becomes part
// of a path, so an empty one or one with ".." is refused.
std::shared_ptr<const AnimatorController> LoadController(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        throw DataError(Quote(name) + " is not an animation controller name");
    const std::string path = Resources::Path("animations/" + name + ".json");
    static std::map<std::string, std::shared_ptr<const AnimatorController>> loaded;
    // The cached copy counts only while its file is still there; otherwise the open below fails
    // and reports it. A file edited during the run is not read again.
    if (auto it = loaded.find(path); it != loaded.end() && std::filesystem::is_regular_file(path)) return it->second;
    std::ifstream in(path);
    if (!in) throw DataError("no animation controller " + Quote(name) + " (" + name + ".json) in " + Resources::Path("animations"));
    // The last two arguments make a syntax error come back as a discarded value instead of an
    // exception, and let the file contain comments.
    const Json doc = Json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) throw DataError(path + ": not valid JSON");
    auto controller = Parse(doc, path);
    // Reached only after a full parse, so a file that failed is read afresh at the next request.
    loaded[path] = controller;
    return controller;
}

} // namespace

void FieldCodec<AnimatorControllerRef, void>::Read(const Json& j, AnimatorControllerRef& v, LoadContext&) {
    // Cleared first, so null leaves an empty reference and not the earlier controller.
    v = AnimatorControllerRef();
    if (j.is_null()) return;
    if (!j.is_string()) throw DataError("expected an animation controller name, got " + DescribeJson(j));
    v.Name = j.get<std::string>();
    v.Loaded = LoadController(v.Name);
}

// Only the name is written, with null for an empty one; Read loads the controller again from it.
Json FieldCodec<AnimatorControllerRef, void>::Write(const AnimatorControllerRef& v) {
    return v.Name.empty() ? Json(nullptr) : Json(v.Name);
}

// --- parameters ------------------------------------------------------------------------------

namespace {
const char* KindName(int kind) {
    static const char* names[] = {"bool", "float", "int", "trigger"};
    return names[kind];
}
} // namespace

// Finds a parameter by name and kind, or returns null. The pointer goes into the parameters
// vector, so it must not be kept past a Rebind or a call that adds a parameter.
Animator::Parameter* Animator::Find(std::string_view name, Kind type, bool create) {
    Bind();
    for (const Recent& r : recent) {
        // Matches on the address and length of the caller's characters, so a repeated literal
        // skips the search. The index is checked because a Rebind may have left fewer parameters.
        if (r.Chars != name.data() || r.Size != name.size() || r.Index >= parameters.size()) continue;
        Parameter& p = parameters[r.Index];
        // The text is compared as well, since the same address can hold another name later; on a
        // mismatch the full search below decides.
        if (p.Type == type && p.Name == name) return &p;
        break;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        Parameter& p = parameters[i];
        if (p.Name != name) continue;
        if (p.Type == type) {
            // Entries are replaced in turn, the oldest first.
            recent[nextRecent++ % std::size(recent)] = {name.data(), name.size(), i};
            return &p;
        }
        Log::ProgrammingError("Animator on \"", GetObject().Name, "\": parameter \"", name, "\" is a ",
                              KindName(static_cast<int>(p.Type)), ", not a ", KindName(static_cast<int>(type)));
        return nullptr;
    }
    // With a controller bound, an unknown name is reported and not added, which keeps the list in
    // step with the controller's indices.
    if (bound) {
        Log::ProgrammingError("Animator on \"", GetObject().Name, "\": its controller ", bound->Path, " has no parameter \"",
                              name, "\"");
        return nullptr;
    }
    if (!create) return nullptr;
    // Without a controller parameters are kept as they come, for code that reads them back.
    parameters.push_back({std::string(name), type, 0.f});
    return &parameters.back();
}

const Animator::Parameter* Animator::Find(std::string_view name, Kind type) const {
    // A read adds no parameter, but it may still bind and update the recent entries, hence the
    // cast.
    return const_cast<Animator*>(this)->Find(name, type, false);
}

// A name the controller lacks, or has as another kind, is logged by Find and the value dropped.
void Animator::Set(std::string_view name, Kind type, float value) {
    if (Parameter* p = Find(name, type, true)) p->Value = value;
}

void Animator::SetBool(std::string_view name, bool value) { Set(name, Kind::Bool, value ? 1.f : 0.f); }
void Animator::SetFloat(std::string_view name, float value) { Set(name, Kind::Float, value); }
void Animator::SetInteger(std::string_view name, int value) { Set(name, Kind::Int, static_cast<float>(value)); }
// Stays set until a state that tests it is entered or ResetTrigger is called, so a trigger set
// during a held clip waits for its end.
void Animator::SetTrigger(std::string_view name) { Set(name, Kind::Trigger, 1.f); }
void Animator::ResetTrigger(std::string_view name) { Set(name, Kind::Trigger, 0.f); }

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Bool);
    return p && p->Value != 0.f;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Float);
    return p ? p->Value : 0.f;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Int);
    return p ? static_cast<int>(p->Value) : 0;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    // Empty until a first state is entered. The reference points into the bound controller, so
    // copy the name to keep it across a rebind.
    return bound && state >= 0 ? bound->States[static_cast<std::size_t>(state)].Name : none;
}

// --- playing ---------------------------------------------------------------------------------

void Animator::Rebind() {
    // Takes up the current controller from the start: no state, time zero, parameters and targets
    // rebuilt in its order.
    bound = Controller.Loaded;
    state = -1;
    stateTime = 0.f;
    // Values code set before the controller took hold stay, where the controller has them too.
    std::vector<Parameter> fresh;
    if (bound)
        for (const AnimatorController::Parameter& p : bound->Parameters) {
            Parameter made{p.Name, static_cast<Kind>(p.Type), p.Default};
            for (const Parameter& old : parameters)
                if (old.Name == p.Name && old.Type == made.Type) made.Value = old.Value;
            fresh.push_back(made);
        }
    parameters = std::move(fresh);
    targets.clear();
    // Without a controller the new list is empty, so the earlier parameters are gone by this
    // point.
    if (!bound) return;
    for (const std::string& path : bound->TargetPaths) {
        Object* at = &GetObject();
        std::size_t start = 0;
        // Goes down one name per pass: "Arm/Hand" finds the child Arm, then Hand among Arm's
        // children. An empty path skips the loop and leaves the object itself.
        while (at && start < path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            Object* next = nullptr;
            // There is no break here, so among children of the same name the last one is taken.
            for (Object* child : at->GetTransform().Children())
                if (child->Name == name) next = child;
            at = next;
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
        if (!at)
            Log::ProgrammingError("Animator on \"", GetObject().Name, "\": ", bound->Path, " animates \"", path,
                                  "\", which is not among its children");
        // A target that was not found is stored as null too: leaving it out would shift all later
        // slots. Apply skips it.
        targets.emplace_back(at);
    }
}

// Returns the first state in file order whose conditions all hold, or -1. With Run (Speed above
// 0.1) listed before an unconditional Idle, Speed 0.5 gives Run and 0 gives Idle. Needs a bound
// controller.
int Animator::Choose() const {
    for (std::size_t s = 0; s < bound->States.size(); ++s) {
        bool holds = true;
        for (const AnimatorController::Condition& c : bound->States[s].When) {
            const float v = parameters[static_cast<std::size_t>(c.Parameter)].Value;
            switch (c.Test) {
            case AnimatorController::Is: holds = (v != 0.f) == (c.Value != 0.f); break;
            // Strict, like Below: a value equal to the bound satisfies neither.
            case AnimatorController::Above: holds = v > c.Value; break;
            case AnimatorController::Below: holds = v < c.Value; break;
            case AnimatorController::Equals: holds = std::lround(v) == std::lround(c.Value); break;
            case AnimatorController::Set: holds = v != 0.f; break;
            }
            if (!holds) break;
        }
        if (holds) return static_cast<int>(s);
    }
    return -1;
}

void Animator::Enter(int s) {
    const AnimatorController::State& st = bound->States[static_cast<std::size_t>(s)];
    state = s;
    stateTime = 0.f;
    byTrigger = st.ByTrigger;
    // Uses up this state's triggers only; others stay set. Done before the events, so a trigger
    // set by an event method is not wiped.
    for (const AnimatorController::Condition& c : st.When)
        if (c.Test == AnimatorController::Set) parameters[static_cast<std::size_t>(c.Parameter)].Value = 0.f;
    // The range starts below zero so that events at time 0 are called on entry.
    FireEvents(s, -1.f, 0.f);
}

// Calls the events later than from and up to and including to. Steps that share a border neither
// miss nor repeat one: an event at 0.5 falls in 0.4 to 0.5, not in 0.5 to 0.6.
void Animator::FireEvents(int s, float from, float to) {
    const int clipIndex = bound->States[static_cast<std::size_t>(s)].Clip;
    if (clipIndex < 0) return;
    const AnimatorController::Clip& clip = bound->Clips[static_cast<std::size_t>(clipIndex)];
    for (const AnimatorController::Event& e : clip.Events) {
        if (!(e.Time > from && e.Time <= to)) continue;
        bool called = false;
        // The first component that has the method gets the call, and the loop ends there, so a
        // component list changed by the method is not walked further.
        for (const auto& c : GetObject().Components())
            if (c->Type().FindMethod(e.Method)) {
                c->CallMethod(e.Method);
                called = true;
                break;
            }
        if (!called)
            Log::ProgrammingError("Animator on \"", GetObject().Name, "\": clip \"", clip.Name, "\" calls \"", e.Method,
                                  "\", which no component of the object has");
        if (state != s) return;             // the call changed the state
    }
}

void Animator::Apply(int s, float time) {
    const int clipIndex = bound->States[static_cast<std::size_t>(s)].Clip;
    if (clipIndex < 0) return;
    for (const AnimatorController::Track& track : bound->Clips[static_cast<std::size_t>(clipIndex)].Tracks) {
        Object* target = targets[static_cast<std::size_t>(track.Slot)].Get();
        if (!target) continue;
        const auto& keys = track.Keys;
        std::size_t next = 0;
        while (next < keys.size() && keys[next].Time < time) ++next;
        // The keys on either side of time. With keys at 0, 1 and 3, time 2 gives the second and
        // third and t 0.5. Before the first key or after the last, both are the same key, so the
        // pose holds there.
        const std::size_t a = next == 0 ? 0 : next - 1, b = std::min(next, keys.size() - 1);
        const float span = keys[b].Time - keys[a].Time;
        // The span is zero when both are one key or share a time; the test avoids dividing by it.
        const float t = span > 0.f ? std::clamp((time - keys[a].Time) / span, 0.f, 1.f) : 0.f;
        Transform& pose = target->GetTransform();
        switch (track.What) {
        case AnimatorController::Position: pose.SetLocalPosition(glm::mix(keys[a].Value, keys[b].Value, t)); break;
        // Goes the shorter way round: keys at 0 and 270 degrees turn back by 90. A longer turn
        // needs keys in between.
        case AnimatorController::Rotation: pose.SetLocalRotation(glm::slerp(keys[a].Turn, keys[b].Turn, t)); break;
        case AnimatorController::Scale: pose.SetLocalScale(glm::mix(keys[a].Value, keys[b].Value, t)); break;
        }
    }
}

void Animator::OnStart() { Bind(); }

void Animator::OnFrame() {
    Bind();
    if (!bound || bound->States.empty()) return;
    const AnimatorController::State* current = state >= 0 ? &bound->States[static_cast<std::size_t>(state)] : nullptr;
    const AnimatorController::Clip* clip =
        current && current->Clip >= 0 ? &bound->Clips[static_cast<std::size_t>(current->Clip)] : nullptr;
    // No state or no clip counts as finished; a looping clip does not finish.
    const bool finished = !clip || (!clip->Loop && stateTime >= clip->Length);
    const bool held = current && byTrigger && !finished;       // a triggered clip plays to its end
    const int chosen = held ? state : Choose();
    // Entering cleared the trigger, so choosing the same state again means it was set anew, and
    // the clip restarts.
    const bool retriggered = chosen >= 0 && chosen == state && bound->States[static_cast<std::size_t>(chosen)].ByTrigger && !held;
    // When no state's conditions hold, the current one goes on playing.
    if (chosen >= 0 && (chosen != state || retriggered)) Enter(chosen);
    if (state < 0) return;

    const AnimatorController::State& st = bound->States[static_cast<std::size_t>(state)];
    const float stateSpeed = st.SpeedParameter >= 0 ? parameters[static_cast<std::size_t>(st.SpeedParameter)].Value : st.Speed;
    // A negative speed stops the clip instead of playing it backwards. With a frame of 0.02 s,
    // Speed 2 and state speed 0.5, the step is 0.02.
    const float step = GetObject().GetWorld().DeltaTime() * std::max(0.f, Speed * stateSpeed);
    if (st.Clip >= 0) {
        const AnimatorController::Clip& c = bound->Clips[static_cast<std::size_t>(st.Clip)];
        // Remembered because an event method can change the state during the calls below.
        const int entered = state;
        float from = stateTime, to = stateTime + step;
        if (c.Loop) {
            // Events on each pass through the loop; the time wraps.
            while (to > c.Length && state == entered) {
                // With Length 1, time 0.9 and step 0.3, this covers 0.9 to 1; the time left is
                // 0.2, and the call after the loop covers the start up to 0.2.
                FireEvents(state, from, c.Length);
                // Just under zero, because the lower border is left out and an event at time 0
                // must be called on each pass.
                from = 0.f - 1e-6f;
                to -= c.Length;
            }
            if (state != entered) return;
            FireEvents(state, from, to);
        } else {
            // Stops exactly at Length, which is what marks the clip as finished. Later frames
            // cover an empty range, so end events are not called twice.
            to = std::min(to, c.Length);
            FireEvents(state, from, to);
        }
        // The time belongs to the state that was left; storing it would overwrite the start time
        // of the new one.
        if (state != entered) return;
        stateTime = to;
    }
    // Also runs after a clip has ended, so the last pose is written every frame and overrides
    // other code that moves the same targets.
    Apply(state, stateTime);
}

// Parameters, state and time are not listed as fields: Rebind sets them up from the controller.
void Animator::Describe(TypeInfo<Animator>& t) {
    t.Field("Controller", &Animator::Controller);
    t.Field("Speed", &Animator::Speed);
}

REGISTER_COMPONENT(Animator);
