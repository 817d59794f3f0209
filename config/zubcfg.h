#pragma once
// zubcfg, the configuration editor: start-up, title screen, menu, choosers,
// save. Ends only by throwing ProgramExit.
void RunZubcfg();
