// Runs every benchmark, then prints the table of figures against their
// references and goals. --markdown=FILE also writes the table as Markdown;
// --zub=PATH names the zub program the whole-process figures run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/bench_tree.h"
#include "bench/results.h"

int main(int argc, char** argv) {
  std::string markdown;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--markdown=", 11) == 0) {
      markdown = argv[i] + 11;
    } else if (std::strncmp(argv[i], "--zub=", 6) == 0) {
      bench::ZubProgram() = std::filesystem::absolute(argv[i] + 6).string();
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Google Benchmark's own report goes to standard error, the table of
  // figures to standard output.
  bench::CollectingReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  bench::PrintTable(stdout, false);
  if (!markdown.empty()) {
    std::FILE* out = std::fopen(markdown.c_str(), "w");
    if (out == nullptr) {
      std::perror(markdown.c_str());
      return 1;
    }
    bench::PrintTable(out, true);
    std::fclose(out);
  }
  return 0;
}
