#include "editor/shell/alert_line.h"

#include "console/colours.h"
#include "console/screen_output.h"

void PutAlertLine(std::string_view text) { PutText(1, 2, colour::kAlertFg, colour::kAlertBg, text); }
