// The web page's side of the host bridge: the desktop's answers (the one configured address
// opens, in a new tab; a gamepad rumbles), except that exit does nothing, because a page
// cannot close itself and a stopped game would leave a dead canvas.
#pragma once

#include "host/desktop/DesktopHost.h"

namespace fenmarrow {

class WebHost : public DesktopHost {
  public:
    WebHost(std::string moreGamesUrl, int appVersion)
        : DesktopHost(true, std::move(moreGamesUrl), appVersion) {}

    bool callWithInt(const std::string& method, int argument) override {
        if (method == "CPP_exit")
            return true;
        return DesktopHost::callWithInt(method, argument);
    }
};

} // namespace fenmarrow
