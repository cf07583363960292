/*
 * Passes the process arguments to runPilotDeck and returns its result as the exit code.
 */
#include "main/program_entry.h"

int main(int argc, char** argv)
{
    return vemo::kairon::pilot_deck::runPilotDeck(argc, argv);
}
