#pragma once
// Loading an area's list: FILES.BBS merged with a scan of the file directory.
#include "platform/dos/dos.h"

// Reads the open list file from its start, closes it, and merges the scan of
// the current file directory.
void LoadList(dos::File& listFile);
