// The best run of each level, kept in the data folder as a recording that a window can play
// again: "best-run-level-N.txt", the whole session up to the win that set the level's best
// score, marked to be watched from where that level's play began, and ending in a comment
// with that score. The level's record in the store is the truth: a kept run whose score is
// not the record's best (a kill between the two writes) is dropped at the next launch.
#pragma once

#include <map>
#include <string>
#include <vector>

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
    // Writes the session so far as the level's best run, with the score the result is about to
    // record; false when it cannot be written, or when the store does not reach its file (a
    // second copy of the game, a full disk): a run the record cannot describe is not kept.
    bool keep(int level);
    // At launch: removes orphan ".part" files and every kept run whose score is not the best
    // score of its level's stored record. A kept run without a score (an older one) stays;
    // nothing is removed while the store does not reach its file (another copy owns it).
    void removeStale() const;
    bool has(int level) const;
    // Opens a second window that plays the level's best run; false when there is none.
    bool watch(int level);
    // True once for each viewer that has closed since the last call (its process reaped).
    bool viewerClosed();

    std::string fileFor(int level) const;

  private:
    std::string dataDir_;
    const oxakit::ScenarioRecorder& recorder_;
    std::string executable_;
    std::map<int, long long> levelStart_; // the recorder's frame where each level's play began
    std::vector<int> viewers_;            // the viewers' processes still running
};

} // namespace fenmarrow
