// jubilora_soak: the long soak of the play screen for scripts/soak.
//   jubilora_soak [--rounds N] [--seed S] [--frame SECONDS] [--warmup N] [--reload-every N]
//                [--progress N]
// Prints the figures; exits 1 on any ledger violation, or when after the warm-up the heap in
// use grew by 1 MB or more or the resident size by 16 MB or more.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PlaySoak.h"

int main(int argc, char** argv)
{
    PlaySoakOptions options;
    options.rounds = 100000;
    options.warmupRounds = 2000;
    options.reloadEvery = 1000;
    options.progressEvery = 10000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* name = argv[i];
        const char* value = argv[i + 1];
        if (!std::strcmp(name, "--rounds"))
            options.rounds = std::atol(value);
        else if (!std::strcmp(name, "--seed"))
            options.seed = unsigned(std::strtoul(value, nullptr, 10));
        else if (!std::strcmp(name, "--frame"))
            options.frameSeconds = float(std::atof(value));
        else if (!std::strcmp(name, "--warmup"))
            options.warmupRounds = std::atol(value);
        else if (!std::strcmp(name, "--reload-every"))
            options.reloadEvery = std::atol(value);
        else if (!std::strcmp(name, "--progress"))
            options.progressEvery = std::atol(value);
        else {
            std::fprintf(stderr, "jubilora_soak: unknown option %s\n", name);
            return 2;
        }
    }
    PlaySoakReport report = runPlaySoak(options);
    std::fputs(describe(report).c_str(), stdout);
    // A leak grows the heap in use; the resident size may also keep, once, what the allocator
    // held on to after a burst (a text page drawn whole), which is no leak but is bounded.
    const bool memoryFlat = report.heapGrowthKb() < 1024 && report.rssGrowthKb() < 16 * 1024;
    std::printf("%s\n", report.violations == 0 && memoryFlat ? "soak clean" : "soak FAILED");
    return report.violations == 0 && memoryFlat ? 0 : 1;
}
