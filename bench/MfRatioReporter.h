#pragma once
// The console report, keeping each benchmark's fastest real time and fastest CPU time per
// iteration for the ratios a benchmark prints at its end: by function name, and by full name
// with its arguments; and the user counters of each full name.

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
            Keep(mTimes, run.run_name.function_name, run.GetAdjustedRealTime());
            Keep(mTimes, run.benchmark_name(), run.GetAdjustedRealTime());
            Keep(mCpuTimes, run.run_name.function_name, run.GetAdjustedCPUTime());
            Keep(mCpuTimes, run.benchmark_name(), run.GetAdjustedCPUTime());
            for (const auto& [counter, value] : run.counters)
                mCounters[run.benchmark_name() + " " + counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when the benchmark did not run.
    double Time(const std::string& name) const { return Find(mTimes, name); }
    double CpuTime(const std::string& name) const { return Find(mCpuTimes, name); }
    // A user counter of the full name's last run.
    double Counter(const std::string& name, const std::string& counter) const
    {
        return Find(mCounters, name + " " + counter);
    }

private:
    using Times = std::map<std::string, double>;

    static void Keep(Times& times, const std::string& name, double time)
    {
        const auto [entry, added] = times.emplace(name, time);
        if (!added && time < entry->second)
            entry->second = time;
    }

    static double Find(const Times& times, const std::string& name)
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    Times mTimes;
    Times mCpuTimes;
    Times mCounters;
};
