// Where the desktop game saves and finds its content.
#include "host/desktop/DesktopPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// Checks the order in which the save folder is chosen: an explicit folder, then an absolute
// XDG_DATA_HOME, then the default under HOME. It also checks how a resource path becomes a content
// root and which places are searched for one. The first test changes the process environment, so
// its steps depend on the variables set just before them.
TEST(DesktopPaths, DataFolderFollowsTheXdgRules) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the later setenv calls may invalidate the pointer that getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("HOME", "/home/player", 1);

    EXPECT_EQ(fenmarrow::dataDirectory("/tmp/saves"), "/tmp/saves");
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(fenmarrow::dataDirectory(""), "/data/xdg/fenmarrow");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(fenmarrow::dataDirectory(""), "/home/player/.local/share/fenmarrow");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(fenmarrow::dataDirectory(""), "/home/player/.local/share/fenmarrow");
    EXPECT_EQ(fenmarrow::storeFile("/tmp/saves"), "/tmp/saves/progress.sqlite");

    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(DesktopPaths, ResourcesNameTheRootOrTheContentFolderItself) {
    fs::path root = fs::path(FEN_TEST_BINARY_DIR) / "paths-test";
    // The folder must exist on disk: the root is recognised by the note2 inside it, and
    // "elsewhere", which is never created, gives no value.
    fs::create_directories(root / "note2");
    EXPECT_EQ(fenmarrow::resourceRootFor(root.string()), root.string());
    EXPECT_EQ(fenmarrow::resourceRootFor((root / "note2").string()), root.string());
    // With a trailing slash the last path component is empty, yet the answer must still be the
    // parent of note2.
    EXPECT_EQ(fenmarrow::resourceRootFor((root / "note2/").string()), root.string());
    EXPECT_FALSE(fenmarrow::resourceRootFor((root / "elsewhere").string()).has_value());

    // An install beside the binary first (wherever it was unpacked), the configured place,
    // then the build tree.
    EXPECT_EQ(
        fenmarrow::resourceCandidates("/tmp/unpacked/usr/games", "../share/games/fenmarrow",
                                      "/usr/share/games/fenmarrow"),
        (std::vector<std::string>{"/tmp/unpacked/usr/share/games/fenmarrow", "/usr/share/games/fenmarrow",
                                  "/tmp/unpacked/usr/games", "/tmp/unpacked/usr"}));
    // Without a known binary folder, the places relative to it drop out and only the configured
    // one remains.
    EXPECT_EQ(fenmarrow::resourceCandidates("", "../share/games/fenmarrow", "/usr/share/games/fenmarrow"),
              (std::vector<std::string>{"/usr/share/games/fenmarrow"}));
}
