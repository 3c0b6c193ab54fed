// close_signals_web.cpp -- a page gets no signals: closing its tab simply ends it.
#include "platform/close_signals.h"

namespace kit {

void InstallCloseSignals(void (* /*note*/)()) {}

void RestoreCloseSignals() {}

}  // namespace kit
