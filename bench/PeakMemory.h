#pragma once
// The peak of the process's resident memory over one case: the kernel's high-water mark is read at
// the case's report and set back to the present, so that the next case counts from its own start.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace bench {

inline double PeakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

inline void ReportPeakMemory(benchmark::State& state) {
    state.counters["peak_rss_MB"] = PeakMemoryMegabytes();
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
