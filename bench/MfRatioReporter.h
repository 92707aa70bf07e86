#pragma once
// The console report, keeping each benchmark's fastest real time per iteration for the ratios
// a benchmark prints at its end: by function name, and by full name with its arguments.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class McRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration)
                continue;
            Keep(run.run_name.function_name, run.GetAdjustedRealTime());
            Keep(run.benchmark_name(), run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when the benchmark did not run.
    double Time(const std::string& name) const
    {
        const auto found = mTimes.find(name);
        return found == mTimes.end() ? 0.0 : found->second;
    }

private:
    void Keep(const std::string& name, double time)
    {
        const auto [entry, added] = mTimes.emplace(name, time);
        if (!added && time < entry->second)
            entry->second = time;
    }

    std::map<std::string, double> mTimes;
};
