// SimulationReport: simulated figures beside the exact ones, each with its standard error
// and how many standard errors it lies from the exact figure.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "RoundOdds.h"
#include "RoundSimulation.h"
#include "nlohmann/json.hpp"

/// One figure of a modifier, exact and simulated.
struct ComparedFigure {
    static constexpr double kSameFigure = 1e-9;

    std::string name;
    double exact = 0;
    Estimate simulated;
    /// (simulated - exact) / standard error; 0 when both agree exactly.
    double deviations() const;
};

class SimulationReport {
public:
    /// The figures compared: the summary ones, then where the light is seen to stop.
    static std::vector<ComparedFigure> compare(const RoundOdds& exact, const RoundSimulation& simulated);

    static void writeTable(std::ostream& out, const RoundOdds& exact, const RoundSimulation& simulated,
                           bool squares);
    static void writeCsv(std::ostream& out, const std::vector<RoundOdds>& exact,
                         const std::vector<RoundSimulation>& simulated);
    static nlohmann::ordered_json toJson(const RoundOdds& exact, const RoundSimulation& simulated);
    /// The figure that lies farthest from its exact value, in standard errors.
    static ComparedFigure worst(const RoundOdds& exact, const RoundSimulation& simulated);
};
