#pragma once
// The exit codes of `slidestack` and of every command, one scheme for all, so a script can
// tell "I called it wrong" from "my file is wrong" from "there is no screen here".
// `--help` and the README list them; tests/e2e/ProgramTest.cpp holds the program to them.
namespace App::Exit {

constexpr int Ok = 0;
// Something failed while running: a file could not be written, the game never opened input,
// a worker process died, the save file is open in another copy of the game.
constexpr int Failed = 1;
// The command line is wrong: an unknown option or command, a missing or out-of-range value.
constexpr int Usage = 2;
// A window was asked for and there is no display to open it on.
constexpr int NoDisplay = 3;
// An input file is unreadable or wrong: not JSON, a board or row that breaks the rules,
// an unknown constant.
constexpr int BadInput = 4;
// Ctrl-C or SIGTERM stopped a command at a clean point (sim): 128 + the signal, as a shell
// reports a program the signal ended, so a calling script stops too.
constexpr int Stopped(int signal) { return 128 + signal; }

// The same list, for the end of every `--help`.
constexpr const char* HelpText =
    "Exit codes:\n"
    "  0  done\n"
    "  1  failed while running (a file could not be written, the game never opened input,\n"
    "     the save file is open in another copy of the game)\n"
    "  2  bad command line\n"
    "  3  no display to open a window on\n"
    "  4  bad input file (unreadable, not JSON, an invalid board or row)\n"
    "  130, 143  stopped by Ctrl-C or SIGTERM (sim, after printing what it finished)";

}  // namespace App::Exit
