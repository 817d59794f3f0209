#pragma once
// A program, and the real zub in batch mode, as a whole process, timed from
// the fork to its exit, with no terminal.
#include <string>
#include <vector>

namespace bench {

// Runs the program (a path, or a name looked up on PATH) with these
// arguments (argv[0] the program), its output to /dev/null, and gives the
// seconds from the fork to its exit; an error text when it did not start or
// did not end with the exit code wanted.
std::string RunProgram(std::vector<std::string> argv, int wanted, double& seconds);

// Runs zub RA=ra with these parameters, its output to /dev/null, and gives
// the seconds from the fork to its exit; an error text when it did not
// start or did not end with the exit code wanted.
std::string RunZubBatch(const std::string& ra, const std::vector<std::string>& args, int wanted,
                        double& seconds);

}  // namespace bench
