#pragma once
// The figures of one run: what each benchmark measured (the median of its
// repetitions), collected while Google Benchmark reports them, and the table
// that sets them against their references and goals.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Result {
  bool ok = false;
  std::string error;
  double seconds = 0;  // real time per iteration
  std::map<std::string, double> counters;
  bool fromMedian = false;
};

// Keyed by the benchmark's name and arguments ("BM_LoadList",
// "BM_MoveBigFileLoop/2048"), without the repetition and time suffixes.
const Result* FindResult(const std::string& key);

// Prints as the console reporter does, and keeps every result.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
};

// The table of figures, plain for the terminal or as Markdown.
void PrintTable(std::FILE* out, bool markdown);

}  // namespace bench
