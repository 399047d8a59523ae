// A scenario script run on a test's headless backend, as the window's input would come in.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "host/ScenarioRunner.h"

namespace headless {

// Runs `script`; a script the runner refuses fails the calling test with the runner's words.
inline void runScript(engine::HeadlessBackend& backend, const std::string& script) {
    std::ostringstream err;
    ASSERT_EQ(oxakit::ScenarioRunner(backend).runText(script, "scenario", err), 0) << err.str();
}

} // namespace headless
