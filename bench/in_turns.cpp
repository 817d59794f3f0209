// Measuring ways of doing the same work in turns, and the median of their per-round time ratios.
#include "bench/in_turns.h"

#include <algorithm>

namespace bench {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool RunInTurns(benchmark::State& state, const std::vector<Way>& ways, int rounds) {
  std::vector<std::vector<double>> seconds(ways.size());
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      for (size_t k = 0; k < ways.size(); ++k) {
        const size_t w = (k + static_cast<size_t>(round)) % ways.size();
        double s = 0;
        const std::string error = ways[w].run(s);
        if (!error.empty()) {
          state.SkipWithError((ways[w].name + ": " + error).c_str());
          return false;
        }
        seconds[w].push_back(s);
      }
    }
  }
  for (size_t w = 0; w < ways.size(); ++w) state.counters[ways[w].name + "_ms"] = Median(seconds[w]) * 1000;
  const size_t pairs = seconds.empty() ? 0 : seconds[0].size();
  state.counters["pairs"] = static_cast<double>(pairs);
  for (size_t w = 1; w < ways.size(); ++w) {
    std::vector<double> ratios;
    for (size_t i = 0; i < pairs && i < seconds[w].size(); ++i)
      if (seconds[w][i] > 0) ratios.push_back(seconds[0][i] / seconds[w][i]);
    if (ratios.empty()) continue;
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    state.counters[ways[w].name + "_ratio_lo"] = *lo;
    state.counters[ways[w].name + "_ratio_hi"] = *hi;
    state.counters[ways[w].name + "_ratio"] = Median(ratios);
  }
  return true;
}

}  // namespace bench
