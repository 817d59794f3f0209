// zub, the file-list editor.
#include "editor/shell/start_up.h"
#include "platform/terminal/terminal.h"

int main(int argc, char** argv) { return RunOnTerminal("zub", RunZub, argc, argv); }
