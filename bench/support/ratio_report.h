// Runs the registered benchmarks and prints, for each (subject, reference)
// pair, how many times faster the subject is than its reference in this run.
#pragma once

#include <string>
#include <vector>

namespace pilotdeck::bench {

struct Ratio {
    std::string subject;   // full benchmark run name, e.g. "BM_LogManager/threads:4"
    std::string reference;
    // Printed instead of "<subject> vs <reference>" when given.
    std::string shownAs = {};
};

int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace pilotdeck::bench
