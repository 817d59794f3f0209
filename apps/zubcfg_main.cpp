// zubcfg, the configuration editor of zub.
#include "apps/info_options.h"
#include "config/zubcfg.h"
#include "platform/dos/dos.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr char kUsage[] =
    "Usage: zubcfg\n"
    "       zubcfg --help | --version\n"
    "\n"
    "Edits zub.key, the settings of zub, in the current directory: whether\n"
    "zub may use a 43 or 50 line screen, and the colours of its screen. Run\n"
    "it in the BBS system directory, the one zub's RA= names.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR   show the screen in monochrome\n"
    "zubcfg does not use zub's ZUB_DRIVE_<letter> variables.\n"
    "\n"
    "The manual page: man zubcfg\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int code = AnswerInfoOption("zubcfg", kUsage, argc, argv); code >= 0) return code;
  dos::SetParams(argc, argv);
  return RunOnTerminal("zubcfg", RunZubcfg);
}
