// zub, the file-list editor.
#include "apps/info_options.h"
#include "editor/shell/start_up.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr char kUsage[] =
    "Usage: zub [RA=DIR]\n"
    "       zub --help | --version\n"
    "\n"
    "Keeps the FILES.BBS list of each file area of a bulletin board in step\n"
    "with the files really there: pick an area, edit its list on a full\n"
    "screen, save with F1.\n"
    "\n"
    "  RA=DIR     the BBS system directory, where zub.key, FILES.RA and\n"
    "             FLSEARCH.CTL are looked for (else the current directory)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  ZUB_DRIVE_<letter>  the Linux directory a drive letter of the BBS's\n"
    "                      paths stands for: ZUB_DRIVE_C=/srv/bbs/c\n"
    "  NO_COLOR            show the screen in monochrome\n"
    "\n"
    "The manual page: man zub\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int code = AnswerInfoOption("zub", kUsage, argc, argv); code >= 0) return code;
  return RunOnTerminal("zub", RunZub, argc, argv);
}
