#pragma once
// Ways of doing the same work, measured in turns: every round runs each way
// once, a different one first each round, so a slow spell of a shared disk
// falls on all of them alike. The first way is the one judged: each round
// gives the ratio of its time to each other way's time in that round, a pair
// measured in the same round, and the median of those ratios is the figure.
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

// The rounds of a figure judged by its pairs: at least this many.
constexpr int kLeastPairs = 5;

// Runs the rounds inside one benchmark iteration and sets the counters:
// "<name>_ms", the median time of each way; for each way after the first,
// "<name>_ratio", "<name>_ratio_lo" and "<name>_ratio_hi", the median,
// least and greatest of the first way's ratios to it, round by round; and
// "pairs". False (and the benchmark skipped with the error) when a way
// failed.
bool RunInTurns(benchmark::State& state, const std::vector<Way>& ways, int rounds);

// The median of the values (the upper middle one of an even count).
double Median(std::vector<double> values);

}  // namespace bench
