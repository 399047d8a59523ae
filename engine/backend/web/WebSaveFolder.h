// A web page's save folder: a folder on Emscripten's IndexedDB file system, loaded from the
// browser's storage before the game starts and written back after every commit of the
// settings store, so a reload of the page finds the progress. One write-back runs at a
// time; commits during one are written by one more. When the browser refuses its storage,
// or another tab takes the save over, the store goes on in memory and says why, which the
// game's unsaved-progress notice shows.
#pragma once

#include <string>

namespace engine {

class KeyValueStore;

namespace web {

// Mounts `dir` and loads what the browser keeps of it, then calls `ready` (also when the
// browser refuses its storage, after one line on the console: the game then runs with an
// empty folder and saves nothing). Returns at once.
void loadSaveFolder(const std::string& dir, void (*ready)());

// Writes the folder back to the browser's storage.
void persistSaveFolder();

// Writes the folder back after every commit of `store`.
void persistAfterCommits(KeyValueStore& store);

// Why the folder stops reaching the browser's storage (the page passes these numbers).
enum class SaveStop { Blocked = 1, Full = 2, OtherTab = 3, Refused = 4 };
// The store given to persistAfterCommits (or the one given later) goes on in memory from
// now on, with the first reason given; a write-back under way still finishes.
void stopSaving(SaveStop stop);

} // namespace web
} // namespace engine
