// Regular-file output: opened without blocking, checked for what it is, then emptied.
#include "engine/RegularFileOutput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::FILE* openRegularFileForWriting(const std::string& path, std::string& why) {
    // O_NONBLOCK: opening a FIFO that nobody reads fails at once instead of waiting; the
    // file is emptied only once it is known to be a regular one.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ENXIO ? "not a regular file" : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        close(fd);
        return nullptr;
    }
    if (ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        why = std::strerror(errno);
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        why = std::strerror(errno);
        close(fd);
    }
    return file;
}

bool writeRegularFile(const std::string& path, const std::string& bytes, std::string& why) {
    std::FILE* file = openRegularFileForWriting(path, why);
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        why = std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

} // namespace engine
