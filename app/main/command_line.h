// The program's command line: every option is stored as a setting through the
// configuration service of the context, so it holds for later starts too; the
// usage text for "-h" and for an option that lacks its value. GUI thread,
// after the core services started.
#pragma once

#include "context/i_context.h"

#include <ostream>

namespace vemo::kairon::pilot_deck {

constexpr int minimumFramesPerSecond = 10;
constexpr int maximumFramesPerSecond = 100;
constexpr int defaultFramesPerSecond = 30;

// Walks argv from the second argument. False: show the usage and end ("-h",
// or "--size"/"--fps" as the last argument); the options before it are
// stored. True: *argc is reduced to one.
bool parseCommandLine(int* argc, char** argv, context::IContext& context);

void writeUsage(std::ostream& out);
// To standard output (the program is started from a terminal), then the "Help" box.
void showUsage();

} // namespace vemo::kairon::pilot_deck
