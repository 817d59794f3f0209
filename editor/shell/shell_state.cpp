#include "editor/shell/start_up.h"

Settings ZubSettings;
Text<80> SystemDir;
Text<80> BannerText;
DateTime StartStamp;
uint32_t StartStampPacked = 0;
