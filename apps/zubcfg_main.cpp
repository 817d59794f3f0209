// zubcfg, the configuration editor of zub.
#include "config/zubcfg.h"
#include "platform/terminal/terminal.h"

int main(int argc, char** argv) { return RunOnTerminal("zubcfg", RunZubcfg, argc, argv); }
