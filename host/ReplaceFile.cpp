// Replacing a file through a temporary one beside it.
#include "host/ReplaceFile.h"

#include <filesystem>
#include <fstream>

namespace oxakit {

bool replaceFile(const std::string& path, const std::string& text) {
    // In the target's own folder, so the rename need not cross file systems.
    const std::string temporary = path + ".part";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail to reach the file only now, so the flush is checked before the
        // old file is touched.
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

} // namespace oxakit
