// RatioReporter: the console report, followed by how fast our implementation runs
// against each reference on the same input, from the same run.
//
// Benchmarks are named "<operation>/<input>/<implementation>"; the implementation named
// "ours" (or a variant of it, "oursAs...") is compared with every other one of the same
// operation and input. The program's note, printed under the ratios, says what work each
// peer does, so that a reader can tell the comparison is like for like.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(const char* peersNote) : note(peersNote) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            std::string name = run.run_name.str();
            // An argument shows as a last "/<number>"; the input is already in the name.
            size_t argument = name.find_last_not_of("0123456789");
            if (argument != std::string::npos && argument + 1 < name.size() && name[argument] == '/')
                name.erase(argument);
            size_t cut = name.rfind('/');
            if (cut == std::string::npos)
                continue;
            cpuTimes[name.substr(0, cut)][name.substr(cut + 1)] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSpeed of ours relative to each reference (their CPU time / ours; >1 = ours faster)\n");
        for (const auto& group : cpuTimes) {
            for (const auto& ours : group.second) {
                if (!isOurs(ours.first))
                    continue;
                for (const auto& other : group.second) {
                    if (isOurs(other.first))
                        continue;
                    std::string label = group.first + "/" + ours.first;
                    std::printf("  %-36s vs %-10s %6.2fx\n", label.c_str(), other.first.c_str(),
                                other.second / ours.second);
                }
            }
        }
        std::printf("%s\n", note);
    }

private:
    static bool isOurs(const std::string& implementation) { return implementation.rfind("ours", 0) == 0; }

    const char* note;
    std::map<std::string, std::map<std::string, double>> cpuTimes;
};

#define JUBILORA_BENCHMARK_MAIN_WITH_RATIOS(peersNote)             \
    int main(int argc, char** argv)                                \
    {                                                              \
        benchmark::Initialize(&argc, argv);                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))    \
            return 1;                                              \
        RatioReporter reporter(peersNote);                         \
        benchmark::RunSpecifiedBenchmarks(&reporter);              \
        benchmark::Shutdown();                                     \
        return 0;                                                  \
    }
