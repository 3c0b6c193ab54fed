// message_box_web.cpp -- the error box as a panel of the page (packaging/web/page.js), since a
// page's own alert would stop the browser's event loop under the game.
#include <emscripten.h>

#include "platform/message_box.h"

namespace kit {
namespace {

EM_JS(int, showPageError, (const char* caption, const char* text), {
    if (!Module.showError) return 0;
    Module.showError(UTF8ToString(caption), UTF8ToString(text));
    return 1;
});

}  // namespace

bool ShowErrorMessageBox(SDL_Window* /*owner*/, const char* caption, const char* text) {
    return showPageError(caption, text) != 0;
}

}  // namespace kit
