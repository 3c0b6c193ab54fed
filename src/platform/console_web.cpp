// console_web.cpp -- in a page, standard output and error go to the browser's console.
#include "platform/console.h"

namespace kit {

void UseParentConsole() {}

}  // namespace kit
