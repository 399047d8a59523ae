// Stand-in sound files for tests: the recording audio player looks files up like a real
// one, so the names the game plays must exist.
#pragma once

#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>

inline void provideSoundFiles() {
    std::filesystem::path root = std::filesystem::path(FEN_TEST_BINARY_DIR) / "test-sound-files";
    std::filesystem::create_directories(root / "sound");
    for (const char* name :
         {"bg_welcome.mp3", "bg_gameplay.mp3", "bgurgent.mp3", "click.mp3", "warning.mp3"}) {
        std::ofstream(root / "sound" / name) << "x";
    }
    engine::FileUtils::getInstance().setResourceRoot(root.string());
    engine::FileUtils::getInstance().setSearchPaths({});
}
