#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a request to stop at the next clean point, for the commands
// that have one: the window closes as if its close button was pressed, the simulator ends
// between two turns and still prints its summary. While a StopSignals lives, either signal only
// sets a flag that the command polls; the same signal a second time ends the process at once,
// as it would have without us (the way out of anything that hangs). A signal that was ignored
// when the program started (nohup, a background job of a script) stays ignored. The handlers
// come back as they were when it goes.
//
// The flag is plain process state, so forked workers inherit the handlers and have their own flag.
namespace App {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // SIGINT or SIGTERM once one asked to stop, else 0.
  static int Caught();
  // "SIGINT" or "SIGTERM".
  static const char* Name(int signal);
};

}  // namespace App
