#include "config/config_state.h"

ConfigState Config;
