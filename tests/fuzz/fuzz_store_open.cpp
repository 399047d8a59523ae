// Opening the settings store on a file of any bytes: it opens (mended, recovered or fresh),
// reads and writes, and the file it leaves opens again.
#include "engine/KeyValueStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path path = [] {
        fs::path dir = fs::temp_directory_path() / ("fen-fuzz-store-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder(), error))
        fs::remove(entry.path(), error);
    const std::string path = (folder() / "progress.sqlite").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::KeyValueStore store(path);
        store.getStringForKey("level_1");
        store.getIntegerForKey("key007");
        store.getDoubleForKey("key004");
        store.setIntegerForKey("key007", 12);
    }
    engine::KeyValueStore again(path);
    if (again.unsavedReason().empty() && again.getIntegerForKey("key007") != 12)
        std::abort();
    return 0;
}
