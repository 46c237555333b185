#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// A radioactive cloud of a meltdown: it pulses a short-lived damage trigger under itself, every 2 to
// 3 s when it drifts (at 9 to 15 m/s towards the second city of the game's city list), every 10 to
// 29 s when it stands over the reactor, and ends at the pulse that takes its count past 600 s.
class NuclearMeltdownCloud : public Component {
public:
    ObjectRef NuclearCloudParticles;
    TemplateRef NuclearCloudDmgColPrefab;      // the pulse's trigger
    int RandTime = 0;                          // seconds to the next pulse; the first wait is the template's
    int TimeSinceMeltdown = 0;                 // the waits added up
    bool MeltdownOver = false;
    bool MovingCloud = false;                  // set by the meltdown on the second cloud it makes
    float SpeedOfCloud = 0.f;                  // drift factor
    ObjectRef DmgCol;                          // the trigger made last

    void OnStart() override;
    void OnFrame() override;
    Routine MainTimer();

    static void Describe(TypeInfo<NuclearMeltdownCloud>& t);

private:
    int NextWait() const;
    void FaceTheSecondCity();
};
