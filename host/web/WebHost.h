// The web page's side of the host bridge: the desktop's answers (the one configured address
// opens, in a new tab), except that exit does nothing, because a page cannot close itself
// and a stopped game would leave a dead canvas; vibration reaches the browser's vibrator
// (phones), and a theme's pictures are at hand once the page has fetched its pack.
#pragma once

#include "host/desktop/DesktopHost.h"

namespace fenmarrow {

class WebHost : public DesktopHost {
  public:
    WebHost(std::string moreGamesUrl, int appVersion)
        : DesktopHost(true, std::move(moreGamesUrl), appVersion) {}

    bool callWithInt(const std::string& method, int argument) override;
    std::optional<bool> askWithString(const std::string& method, const std::string& argument) override;
};

} // namespace fenmarrow
