// console_linux.cpp -- a Linux program always has its standard streams from whoever started it.
#include "platform/console.h"

namespace kit {

void UseParentConsole() {}

}  // namespace kit
