// The file services' part in ending the program, handed to the exit library
// when they first start something an end must undo.
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"
#include "platform/exit/program_exit.h"

namespace dos::internal {

void RegisterEndSteps() {
  SetEndSteps({.discard = DiscardUnclosedFiles, .release = EndBreakHolds, .onSignal = RemoveTemporaries});
}

}  // namespace dos::internal
