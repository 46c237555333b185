/*
 * Records engine callbacks as text lines in one journal shared by the whole process, so a test can
 * check what ran, how often and in what order. Probe writes its lines as its label, a colon and
 * the event, and counts other activity in public fields. Describe registers its methods and
 * routines by name, which is how Invoke and StopRoutine refer to them. Nothing here clears the
 * journal, so lines pile up until a caller does.
 */
#pragma once
// Small components that write down what the engine does to them, for the engine's own tests.
#include <string>
#include <vector>

#include "platform/Describe.h"

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Gives the first match, or -1. Check for -1 before comparing two indexes for order, since an
// absent line would seem to come first.
inline int JournalIndex(const std::string& line) {
    const auto& j = Journal();
    for (std::size_t i = 0; i < j.size(); ++i)
        if (j[i] == line) return static_cast<int>(i);
    return -1;
}

inline int JournalCount(const std::string& line) {
    int n = 0;
    for (const auto& l : Journal()) n += l == line;
    return n;
}

class Probe : public Component {
public:
    std::string Label = "probe";
    int Value = 0;
    float Period = 1.f;
    ObjectRef Other;
    int Ticks = 0;
    int Pings = 0;
    int Frames = 0;
    int ValueAtStart = -1;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override {
        ValueAtStart = Value;
        Note("start");
    }
    void OnFrame() override {
        if (Frames++ == 0) Note("first frame");
    }
    void OnDestroy() override { Note("destroy"); }

    void Ping() {
        ++Pings;
        Note("ping");
    }
    // The notes on either side of Invoke show whether a zero delay runs Ping inside the call or
    // after it.
    void PingAgainNow() {
        Note("ping again now");
        Invoke("Ping", 0.f);
        Note("after invoke");
    }
    Routine Tick() {
        for (;;) {
            co_await Wait(Period);
            ++Ticks;
        }
    }
    Routine EveryFrame() {
        for (;;) {
            ++Ticks;
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        co_await Wait(1.f);
        ++Ticks;
        StopRoutine("StopsItself");
        co_await Wait(1.f);
        ++Ticks;          // never reached
    }
    Routine Counted(int step) {
        for (;;) {
            Ticks += step;
            co_await Wait(1.f);
        }
    }

    static void Describe(TypeInfo<Probe>& t) {
        t.Field("Label", &Probe::Label);
        t.Field("Value", &Probe::Value);
        t.Field("Period", &Probe::Period);
        t.Field("Other", &Probe::Other);
        t.Method("Ping", &Probe::Ping);
        t.Method("PingAgainNow", &Probe::PingAgainNow);
        t.Routine("Tick", &Probe::Tick);
        t.Routine("EveryFrame", &Probe::EveryFrame);
        t.Routine("StopsItself", &Probe::StopsItself);
        t.Routine("Counted", &Probe::Counted);
    }

private:
    void Note(const char* what) { Journal().push_back(Label + ":" + what); }
};

inline const bool ProbeRegistered = (TypeRegistry::Of<Probe>(), true);
