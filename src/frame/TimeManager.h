#pragma once
#include "platform/Component.h"

// The game clock: the engine's running game time turned into seconds, minutes, hours, 30-day months
// and 12 months, the time of day, daylight, night and the nation layer's year. Every field is an
// output, recomputed each frame; a resumed game sets the clock through RestoreClock.
class TimeManager : public Component {
public:
    static TimeManager* Instance;

    int TimeFactor = 1000000;          // game seconds per second of engine game time
    int StartHour = 0;                 // hour of day at engine time 0
    int GameSeconds = 0;
    int GameMinutes = 0;
    int GameHours = 0;
    int GameDays = 0;                  // 0..29
    int GameMonths = 0;                // 0..11
    float LightOfDay = 0.f;            // 0 at midnight, 1 at noon
    float TimeOfDay = 0.f;             // 0 at midnight, 0.5 at noon
    bool Night = false;
    int YearQuelmira = 0;
    int YearChangeQuelmira = 0;        // the last year announced

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void TimeUpdate();
    void NewYearQuelmira();
    // Sets the clock to a saved month, day, hour and minute; it runs on from there.
    void RestoreClock(int months, int days, int hours, int minutes);
    Routine MainTimer();

    static void Describe(TypeInfo<TimeManager>& t);

private:
    double offset = 0.0;               // game seconds a restore added to the engine's reckoning
    double EngineClockSeconds() const;
};
