#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

struct AnimatorController;

// An animation controller by name: data/animations/NAME.json, read and checked when the scene loads.
struct AnimatorControllerRef {
    std::string Name;
    std::shared_ptr<const AnimatorController> Loaded;
    explicit operator bool() const { return static_cast<bool>(Loaded); }
    bool operator==(const AnimatorControllerRef& other) const { return Name == other.Name; }
};

// Plays simple clips on an object's children, chosen by parameters that game code sets: bools,
// floats, ints and triggers. The controller lists states in order of precedence: each frame the
// first state whose conditions all hold plays (a state without conditions always holds, so the
// resting state goes last). A state entered by a trigger uses the trigger up and plays its clip to
// the end. Clips move, turn and scale child transforms through key frames and call methods by name
// on the animator's object at set times. A disabled animator holds its pose.
//
// data/animations/NAME.json:
//   {"Parameters": {"Walk": false, "WalkSpeed": 1.0, "Ammo": 3, "Fire": "trigger"},
//    "States": [{"Name": "Fire", "Clip": "kick", "When": [{"Trigger": "Fire"}]},
//               {"Name": "Walk", "Clip": "walk", "Speed": "WalkSpeed", "When": [{"Bool": "Walk", "Is": true}]},
//               {"Name": "Rest", "Clip": "rest"}],
//    "Clips": {"walk": {"Length": 1, "Loop": true,
//                       "Tracks": [{"Target": "Head", "Position": [[0, 0, 1.7, 0], [0.5, 0, 1.75, 0]]},
//                                  {"Target": "Arm/Hand", "Rotation": [[0, 0, 0, 0], [0.5, 30, 0, 0]]}],
//                       "Events": [{"Time": 0.5, "Method": "FootStep"}]}}}
// Conditions: {"Bool": p, "Is": b}, {"Float": p, "Above": x} or "Below", {"Int": p, "Equals": n}
// or "Above" or "Below", {"Trigger": p}. A state's Speed is a number or a float parameter's name.
// Key frames are [time, x, y, z]: local position, local Euler angles (degrees) or local scale.
class Animator : public Component {
public:
    AnimatorControllerRef Controller;     // none: parameters only
    float Speed = 1.f;

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    const std::string& CurrentState() const;   // "" before the first frame or without states
    float StateTime() const { return stateTime; }

    void OnStart() override;
    void OnFrame() override;

    static void Describe(TypeInfo<Animator>& t);

private:
    enum class Kind { Bool, Float, Int, Trigger };
    struct Parameter {
        std::string Name;
        Kind Type;
        float Value = 0.f;                // bools and triggers as 0 or 1, ints as whole numbers
    };
    Parameter* Find(std::string_view name, Kind type, bool create);
    const Parameter* Find(std::string_view name, Kind type) const;
    void Set(std::string_view name, Kind type, float value);
    void Bind() {
        if (bound != Controller.Loaded) Rebind();
    }
    void Rebind();
    int Choose() const;
    void Enter(int state);
    void Apply(int state, float time);
    void FireEvents(int state, float from, float to);

    std::vector<Parameter> parameters;
    // The names code asked for last, by where their characters lie: callers pass the same literal
    // every step, so a match there is checked by one compare instead of a walk of the list.
    struct Recent {
        const char* Chars = nullptr;
        std::size_t Size = 0;
        std::size_t Index = 0;
    };
    mutable Recent recent[4];
    mutable unsigned nextRecent = 0;
    std::vector<ObjectRef> targets;       // per track of every clip, in the controller's order
    std::shared_ptr<const AnimatorController> bound;
    int state = -1;
    float stateTime = 0.f;
    bool byTrigger = false;
};

class LoadContext;
template <typename F, typename> struct FieldCodec;
template <> struct FieldCodec<AnimatorControllerRef, void> {
    static constexpr const char* Kind = "animation controller name";
    static void Read(const Json& j, AnimatorControllerRef& v, LoadContext& ctx);
    static Json Write(const AnimatorControllerRef& v);
};
