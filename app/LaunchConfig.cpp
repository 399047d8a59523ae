// Builds the bridge configuration from the compile definitions set in app/CMakeLists.txt.
#include "app/LaunchConfig.h"

#ifndef FEN_SERVICE_ENDPOINT
#error "FEN_SERVICE_ENDPOINT, FEN_APP_LIST_ENDPOINTS and FEN_BRIDGE_VALUES come from the build"
#endif

oxakit::OxaBridgeConfig launchBridgeConfig() {
    oxakit::OxaBridgeConfig config;
    config.appId = "fenmarrow";
    config.serviceEndpoint = FEN_SERVICE_ENDPOINT;
    config.appListEndpoints = {FEN_APP_LIST_ENDPOINTS};
    config.scrambledValues = {FEN_BRIDGE_VALUES};
    return config;
}
