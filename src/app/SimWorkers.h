#pragma once
// Rounds of the simulator played by worker processes. The game is a process-wide thing (one
// world, static classes), so parallel rounds need processes, not threads. Each round depends
// only on its own seed, so who plays it changes nothing: the rounds come back in order and the
// output is the same bytes with any number of workers.
#include <functional>
#include <string>

#include "app/Sim.h"

namespace App {

// Plays rounds 1..options.rounds in `jobs` forked workers (worker w takes rounds w+1, w+1+jobs,
// ...) and hands each to onRound in round order. Call it before this process has made a game
// or started a thread. False (error set) when a worker could not start or ended early, and when a
// stop signal came (StopSignals): the workers then drop their rounds and are gone within half a
// second.
bool PlayRoundsInWorkers(const SimOptions& options, int jobs, const std::function<void(const SimRound&)>& onRound,
                         std::string& error);

}  // namespace App
