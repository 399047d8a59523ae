// The best run of each level, kept in the data folder as a recording that a window can play
// again: "best-run-level-N.txt", the whole session up to the win that set the level's best
// score, marked to be watched from where that level's play began.
#pragma once

#include <map>
#include <string>

namespace oxakit {
class ScenarioRecorder;
}

namespace fenmarrow {

class BestRuns {
  public:
    // `recorder` records this session; `executable` is started with --replay to watch a run
    // (an empty one: runs are kept but not shown).
    BestRuns(std::string dataDir, const oxakit::ScenarioRecorder& recorder, std::string executable);

    void levelStarted(int level);
    // Writes the session so far as the level's best run; false when it cannot be written.
    bool keep(int level);
    bool has(int level) const;
    // Opens a second window that plays the level's best run; false when there is none.
    bool watch(int level) const;

    std::string fileFor(int level) const;

  private:
    std::string dataDir_;
    const oxakit::ScenarioRecorder& recorder_;
    std::string executable_;
    std::map<int, long long> levelStart_; // the recorder's frame where each level's play began
};

} // namespace fenmarrow
