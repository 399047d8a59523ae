/*
 * Handles the few bridge calls that a browser page must answer itself and passes the rest on to
 * DesktopHost.
 */
#include "host/web/WebHost.h"

#include <emscripten.h>

#include <cstdio>

namespace {

EM_JS(void, fen_page_vibrate, (int milliseconds), {
    if (navigator.vibrate)
        navigator.vibrate(milliseconds);
});

// 1 once the theme's pack is in the file system; asking starts fetching it first of all.
EM_JS(int, fen_page_theme_ready, (int theme),
      { return window.fenThemePacks ? window.fenThemePacks.ready(theme) : 1; });

} // namespace

namespace fenmarrow {

bool WebHost::callWithInt(const std::string& method, int argument) {
    if (method == "CPP_exit")
        return true;
    if (method == "CPP_vibrate") {
        // A zero or negative length skips the vibrator, yet the call still counts as handled and
        // does not reach DesktopHost.
        if (argument > 0)
            fen_page_vibrate(argument);
        return true;
    }
    return DesktopHost::callWithInt(method, argument);
}

std::optional<bool> WebHost::askWithString(const std::string& method, const std::string& argument) {
    if (method == "themeContentReady") {
        int theme = 0;
        // An argument that does not start with a number counts as ready, and the page is not
        // asked.
        return std::sscanf(argument.c_str(), "%d", &theme) != 1 || fen_page_theme_ready(theme) != 0;
    }
    return DesktopHost::askWithString(method, argument);
}

} // namespace fenmarrow
