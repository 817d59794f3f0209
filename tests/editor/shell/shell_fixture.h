#pragma once
// Runs of zub's shell on a BBS tree: command-line parameters and screens.
#include <string>
#include <vector>

#include "tests/editor/filelist/bbs_tree.h"

namespace shell {

// Sets the command line to "zub" followed by args; the texts stay alive.
inline void SetArgs(const std::vector<std::string>& args) {
  static std::vector<std::string> store;
  static std::vector<char*> argv;
  store = {"zub"};
  store.insert(store.end(), args.begin(), args.end());
  argv.clear();
  for (auto& s : store) argv.push_back(s.data());
  argv.push_back(nullptr);
  dos::SetParams(static_cast<int>(store.size()), argv.data());
}

class ShellTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    SetArgs({});
  }
  void TearDown() override {
    SetArgs({});
    bbs::Tree::TearDown();
  }
  // A catalogue of FLSEARCH.CTL lines in C:\BBS\, used with RA=C:\BBS.
  void Catalogue(const std::vector<std::string>& lines) { Put("BBS/FLSEARCH.CTL", bbs::Lines(lines)); }
  int RunZubToEnd() {
    return bbs::RunToEnd([&] { RunZub(); });
  }
};

}  // namespace shell
