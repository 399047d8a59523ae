// The host-bridge configuration the launch hands over: the app identifier, the service
// endpoints and the scrambled configuration values, all build settings.
#pragma once

#include "framework/OxaBridge.h"

oxakit::OxaBridgeConfig launchBridgeConfig();
