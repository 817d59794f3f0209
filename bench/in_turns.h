#pragma once
// Ways of doing the same work, measured in turns: every round runs each way
// once, a different one first each round, so a slow spell of a shared disk
// falls on all of them alike.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Way {
  std::string name;  // the counter "<name>_ms" gets the median
  // Prepares (untimed), does the work, and gives the seconds it took; an
  // error text when the work was not done, else empty.
  std::function<std::string(double& seconds)> run;
};

// Runs the rounds inside one benchmark iteration and sets the counters;
// false (and the benchmark skipped with the error) when a way failed.
bool RunInTurns(benchmark::State& state, const std::vector<Way>& ways, int rounds);

}  // namespace bench
