// The benchmark figures of one run, collected by a reporter as Google Benchmark reports them.
#include "bench/results.h"

namespace bench {

namespace {

std::map<std::string, Result>& Results() {
  static std::map<std::string, Result> results;
  return results;
}

}  // namespace

const Result* FindResult(const std::string& key) {
  const auto it = Results().find(key);
  return it == Results().end() ? nullptr : &it->second;
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    Result& r = Results()[key];
    // The median of the repetitions stands for the figure; a single run
    // stands until a median comes.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.error_occurred) {
      r.ok = false;
      r.error = run.error_message;
    } else if (r.error.empty() && (median || (run.run_type == Run::RT_Iteration && !r.fromMedian))) {
      r.ok = true;
      r.fromMedian = median;
      r.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      r.counters.clear();
      for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

}  // namespace bench
