/*
 * Derives the whole calendar from one number, the engine's scaled time plus an offset, so no field
 * accumulates error from frame to frame. TimeUpdate runs once at creation, then each frame and
 * after a restore, while Night is refreshed by a routine once a second.
 */
#include "frame/TimeManager.h"

#include <cmath>
#include <string>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Time.h"

TimeManager* TimeManager::Instance = nullptr;

namespace {
constexpr double Minute = 60.0, Hour = 3600.0, Day = 86400.0, Month = 30 * Day;

int WholePart(double x) { return static_cast<int>(std::floor(x)); }
} // namespace

void TimeManager::OnCreate() {
    Instance = this;
    YearChangeQuelmira = YearQuelmira;
    TimeUpdate();
}

void TimeManager::OnStart() { StartRoutine("MainTimer"); }

void TimeManager::OnFrame() { TimeUpdate(); }

void TimeManager::OnDestroy() {
    // The check keeps a clock that has since taken over Instance from being cleared by the old
    // one.
    if (Instance == this) Instance = nullptr;
}

double TimeManager::EngineClockSeconds() const {
    return Time::Now() * TimeFactor + StartHour * Hour;
}

// Computed in double: a resumed clock months into the year would lose whole seconds in a float.
void TimeManager::TimeUpdate() {
    const double t = EngineClockSeconds() + offset;
    // Each unit is cut from the full total, not from the unit before: t = 90061 gives 1 second, 1
    // minute, 1 hour and day 1.
    GameSeconds = WholePart(std::fmod(t, Minute));
    GameMinutes = WholePart(std::fmod(t / Minute, 60.0));
    GameHours = WholePart(std::fmod(t / Hour, 24.0));
    GameDays = WholePart(std::fmod(t / Day, 30.0));
    GameMonths = WholePart(std::fmod(t / Month, 12.0));

    TimeOfDay = (GameMinutes + GameHours * 60.f + (GameSeconds + Time::DeltaTime()) / 60.f) / 1440.f;
    // Rises and falls in a straight line around noon: 6:00 is 0.25 and 18:00 is 0.75, and both
    // give 0.5.
    LightOfDay = 2.f * (TimeOfDay <= 0.5f ? TimeOfDay : 1.f - TimeOfDay);

    const bool earlyStart = GameManager::Instance && GameManager::Instance->StartYear <= 1968;
    // One game day counts as one year here, so day 4 of an early start is 1970.
    YearQuelmira = GameDays + (earlyStart ? 1966 : 1969);
    if (YearQuelmira != YearChangeQuelmira) NewYearQuelmira();
    YearChangeQuelmira = YearQuelmira;
}

void TimeManager::NewYearQuelmira() {
    // Without the text display the announcement is dropped, not postponed, as TimeUpdate records
    // the year regardless.
    if (!QuickTextUI::Instance) return;
    QuickTextUI::Instance->SetColorText(std::to_string(YearQuelmira));
}

void TimeManager::RestoreClock(int months, int days, int hours, int minutes) {
    const double saved = months * Month + days * Day + hours * Hour + minutes * Minute;
    // Replaces any earlier offset, so repeated restores do not add up. With the engine at 2 h and
    // a save at 10 h it becomes 8 h.
    offset = saved - EngineClockSeconds();
    TimeUpdate();
}

Routine TimeManager::MainTimer() {
    co_await Wait(1.f);
    for (;;) {
        const float timeOfDay = Instance ? Instance->TimeOfDay : TimeOfDay;
        // Night runs from about 21:07 to 3:07; it spans midnight, hence the "or".
        Night = timeOfDay > 0.88f || timeOfDay < 0.13f;
        co_await Wait(1.f);
    }
}

void TimeManager::Describe(TypeInfo<TimeManager>& t) {
    t.Field("TimeFactor", &TimeManager::TimeFactor)
        .Field("StartHour", &TimeManager::StartHour)
        .Field("GameSeconds", &TimeManager::GameSeconds)
        .Field("GameMinutes", &TimeManager::GameMinutes)
        .Field("GameHours", &TimeManager::GameHours)
        .Field("GameDays", &TimeManager::GameDays)
        .Field("GameMonths", &TimeManager::GameMonths)
        .Field("LightOfDay", &TimeManager::LightOfDay)
        .Field("TimeOfDay", &TimeManager::TimeOfDay)
        .Field("Night", &TimeManager::Night)
        .Field("YearQuelmira", &TimeManager::YearQuelmira)
        .Field("YearChangeQuelmira", &TimeManager::YearChangeQuelmira);
    t.Method("TimeUpdate", &TimeManager::TimeUpdate).Method("NewYearQuelmira", &TimeManager::NewYearQuelmira);
    t.Routine("MainTimer", &TimeManager::MainTimer);
}

REGISTER_COMPONENT(TimeManager);
