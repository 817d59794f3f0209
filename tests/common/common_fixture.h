#pragma once
// The tests of common/ run on a temporary tree with drive C: mapped.
#include "tests/support/drive_c.h"

using CommonTest = DriveCTest;
