// zub, the file-list editor.
#include <malloc.h>

#include <cstdio>
#include <string>

#include "apps/info_options.h"
#include "editor/batch/batch_command_line.h"
#include "editor/batch/batch_mode.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr char kUsage[] =
    "Usage: zub [RA=DIR]\n"
    "       zub [RA=DIR] --check [AREA...]\n"
    "       zub [RA=DIR] --add [--dry-run] [AREA...]\n"
    "       zub [RA=DIR] --dupes | --list [--since YYYY-MM-DD] [--utf8] [AREA...]\n"
    "       zub -h | --help | --version\n"
    "\n"
    "Keeps each file area's FILES.BBS in step with its files: pick an area, edit\n"
    "its list, save with F1. --check, --add, --dupes and --list need no terminal.\n"
    "\n"
    "  RA=DIR     the system directory (zub.key, FILES.RA, FLSEARCH.CTL); else .\n"
    "  --check    print AREA<TAB>missing<TAB>NAME for each listed file not\n"
    "             there, AREA<TAB>unlisted<TAB>NAME for each file not listed\n"
    "  --add      list each unlisted file with its own description (FILE_ID.DIZ,\n"
    "             DESC.SDI, a GIF's size): AREA<TAB>added<TAB>NAME<TAB>TEXT;\n"
    "             one it cannot read waits: AREA<TAB>unread<TAB>NAME<TAB>WHY\n"
    "  --dry-run  with --add: print the same, write nothing\n"
    "  --dupes    dupe<TAB>AREA<TAB>NAME<TAB>SIZE: one name or content twice\n"
    "  --list     every area's files with size and date, as an all-files list\n"
    "  AREA       name (any case, _ for blank), number or directory; none: all\n"
    "  Exit: 0 in step or done; 1 a difference, a skip, a file unread, a dupe;\n"
    "        2 error\n"
    "\n"
    "Environment: ZUB_DRIVE_<letter> maps a drive (ZUB_DRIVE_C=/srv/bbs/c); NO_COLOR\n"
    "shows the screen in monochrome. More: man zub\n";

}  // namespace

int main(int argc, char** argv) {
  // Blocks of 320 KiB and more (an area's entries, its lines, a search's
  // finds) are mapped for themselves and given back to the system when
  // freed, and free heap above 2 MiB is given back. glibc would otherwise
  // raise both bounds to the size of the biggest block freed (the last
  // area's entries): the next area's passing blocks, taken from the heap
  // instead, stayed with the process (4.6 MB more after a second visit of
  // 65,000 entries). Below 320 KiB, the two blocks of 260 KiB libarchive
  // takes for each archive come from the heap and are used again, not
  // mapped anew for each of a batch run's archives.
  mallopt(M_MMAP_THRESHOLD, 320 * 1024);
  mallopt(M_TRIM_THRESHOLD, 2 * 1024 * 1024);
  if (const int code = AnswerInfoOption("zub", kUsage, argc, argv); code >= 0) return code;
  dos::ReadLocalZoneOnce();
  if (IsBatchCommandLine(argc, argv)) return RunBatch(argc, argv, stdout, stderr);
  // A mistyped option is said before any terminal is asked for.
  if (const std::string problem = EditorCommandLineProblem(argc, argv); !problem.empty()) {
    std::fprintf(stderr, "zub: %s\nTry 'zub --help'.\n", problem.c_str());
    return 2;
  }
  dos::SetParams(argc, argv);
  return RunOnTerminal("zub", RunZub);
}
