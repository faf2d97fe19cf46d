#pragma once
// A console reporter that also keeps the time of every run by the benchmark's
// name, so that a program can print the ratios of its runs at the end. With
// repetitions, the median of each benchmark is kept.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RegistroTempi : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            tempi[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tempi;
};
