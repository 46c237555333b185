#pragma once

// A wall-clock date and time, local to the device.
struct DateTime {
    int Year = 0;
    int Month = 0;                                 // 1..12
    int Day = 0;                                   // 1..31
    int Hour = 0;                                  // 0..23
    int Minute = 0;
    int Second = 0;                                // 0..60 (a leap second)

    bool operator==(const DateTime&) const = default;
};

// The device's date and time. A fixed time can stand in for it so that tests and scripted runs
// that look at the date repeat.
namespace Clock {

DateTime Now();
void SetFixed(const DateTime& time);               // Now returns this until ClearFixed
void ClearFixed();

} // namespace Clock
