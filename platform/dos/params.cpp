// The command-line parameters.
#include "platform/dos/dos.h"

namespace dos {

namespace {
int paramCount = 0;
char** paramValues = nullptr;
}  // namespace

void SetParams(int argc, char** argv) {
  paramCount = argc > 0 ? argc - 1 : 0;
  paramValues = argv;
}

int ParamCount() { return paramCount; }

std::string_view ParamStr(int i) {
  if (paramValues == nullptr || i < 0 || i > paramCount || paramValues[i] == nullptr) return {};
  return paramValues[i];
}

}  // namespace dos
