#include "engine/backend/web/WebSaveFolder.h"

#include <emscripten.h>

#include "engine/KeyValueStore.h"

namespace {

void (*readyCallback)() = nullptr;

} // namespace

// Called from the script below once the folder is loaded.
extern "C" EMSCRIPTEN_KEEPALIVE void fen_save_folder_loaded() {
    if (readyCallback)
        readyCallback();
}

// Module.fenSaves counts the finished write-backs and Module.fenSaving tells whether one
// is under way, so a page (or a test) can wait for the progress to be stored.
EM_JS(void, fen_mount_save_folder, (const char* dir), {
    var path = UTF8ToString(dir);
    try {
        FS.mkdir(path);
    } catch (e) {
    }
    FS.mount(IDBFS, {}, path);
    Module.fenSaves = 0;
    Module.fenSaving = false;
    FS.syncfs(
        true, function(error) {
            if (error)
                console.error("fenmarrow: cannot read the saved progress (" + error +
                              "); starting without it");
            _fen_save_folder_loaded();
        });
});

EM_JS(void, fen_persist_save_folder, (), {
    if (Module.fenSaving) {
        Module.fenSaveAgain = true;
        return;
    }
    Module.fenSaving = true;
    var done = function(error) {
        if (error)
            console.error("fenmarrow: cannot store the progress (" + error + ")");
        if (Module.fenSaveAgain) {
            Module.fenSaveAgain = false;
            FS.syncfs(false, done);
            return;
        }
        Module.fenSaving = false;
        Module.fenSaves++;
    };
    FS.syncfs(false, done);
});

namespace engine::web {

void loadSaveFolder(const std::string& dir, void (*ready)()) {
    readyCallback = ready;
    fen_mount_save_folder(dir.c_str());
}

void persistSaveFolder() {
    fen_persist_save_folder();
}

void persistAfterCommits(KeyValueStore& store) {
    store.setCommitListener(persistSaveFolder);
}

} // namespace engine::web
