#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// A six-tube rocket rack: each firing step hides the rocket model of the last loaded tube and
// launches a real rocket, explosive or smoke at random, from that tube; the step after the ramp is
// empty starts the reload, one rocket a second until all six are back. The rack gives its rockets
// no push (their templates carry their thrust), and nothing in the game fires it: the scene data
// binds the firing step to whatever should set it off.
class NebelwerferControl : public Component {
public:
    std::vector<ObjectRef> Rockets;            // the ramp's rocket models, in tube order
    int RocketsOnRamp = 6;                     // 0 to 6
    bool Reloading = false;                    // the reload timer runs
    TemplateRef RocketPrefab, SmokeRocketPrefab;
    ObjectRef Rocket;                          // the last one launched

    void RocketFireCycle();
    void LaunchRocket();
    void ReloadRocket();
    Routine ReloadTimer();

    static void Describe(TypeInfo<NebelwerferControl>& t);

private:
    Object* Tube(int index) const;
};
