#include "bench/in_turns.h"

#include <algorithm>

namespace bench {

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
  for (size_t w = 0; w < ways.size(); ++w) {
    std::vector<double>& v = seconds[w];
    std::sort(v.begin(), v.end());
    state.counters[ways[w].name + "_ms"] = v.empty() ? 0 : v[v.size() / 2] * 1000;
  }
  return true;
}

}  // namespace bench
