#include "engine/backend/web/WebSaveFolder.h"

#include <emscripten.h>

#include <string>

#include "engine/KeyValueStore.h"

namespace {

void (*readyCallback)() = nullptr;
engine::KeyValueStore* persistedStore = nullptr;
// Why the folder no longer reaches the browser's storage ("" while it does).
std::string stoppedBecause;

const char* reasonFor(engine::web::SaveStop stop) {
    switch (stop) {
    case engine::web::SaveStop::Blocked:
        return "this browser does not let the page keep data";
    case engine::web::SaveStop::Full:
        return "the browser's storage for this page is full";
    case engine::web::SaveStop::OtherTab:
        return "the game is being played in another tab";
    case engine::web::SaveStop::Refused:
        break;
    }
    return "the browser refused to store it";
}

} // namespace

// Called from the script below once the folder is loaded.
extern "C" EMSCRIPTEN_KEEPALIVE void fen_save_folder_loaded() {
    if (readyCallback)
        readyCallback();
}

// Called from the script below, and by the page when another tab takes the save over.
extern "C" EMSCRIPTEN_KEEPALIVE void fen_stop_saving(int stop) {
    engine::web::stopSaving(static_cast<engine::web::SaveStop>(stop));
}

// Module.fenSaves counts the finished write-backs and Module.fenSaving tells whether one
// is under way, so a page (or a test) can wait for the progress to be stored. A browser
// that keeps no data for the page throws or fails here; the game then starts without it.
EM_JS(void, fen_mount_save_folder, (const char* dir), {
    var path = UTF8ToString(dir);
    Module.fenSaves = 0;
    Module.fenSaving = false;
    var loaded = function(error) {
        if (error) {
            console.error("fenmarrow: cannot read the saved progress (" + error + "); starting without it");
            _fen_stop_saving(1);
        }
        _fen_save_folder_loaded();
    };
    try {
        try {
            FS.mkdir(path);
        } catch (e) {
        }
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, loaded);
    } catch (e) {
        loaded(e);
    }
});

EM_JS(void, fen_persist_save_folder, (), {
    if (Module.fenSaving) {
        Module.fenSaveAgain = true;
        return;
    }
    Module.fenSaving = true;
    var done = function(error) {
        if (error) {
            console.error("fenmarrow: cannot store the progress (" + error + ")");
            var full = String(error && (error.name || error)).indexOf("Quota") >= 0;
            _fen_stop_saving(full ? 2 : 4);
        }
        if (Module.fenSaveAgain && !error) {
            Module.fenSaveAgain = false;
            FS.syncfs(false, done);
            return;
        }
        Module.fenSaveAgain = false;
        Module.fenSaving = false;
        Module.fenSaves++;
    };
    try {
        FS.syncfs(false, done);
    } catch (e) {
        done(e);
    }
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
    persistedStore = &store;
    store.setCommitListener(persistSaveFolder);
    if (!stoppedBecause.empty())
        store.stopSaving(stoppedBecause);
}

void stopSaving(SaveStop stop) {
    if (stoppedBecause.empty())
        stoppedBecause = reasonFor(stop);
    if (persistedStore)
        persistedStore->stopSaving(stoppedBecause);
}

} // namespace engine::web
