// The saved progress and the stock in every state dump: gold, score, unlocked level and
// theme, the two sound switches, the current level and theme, and each function ball's count.
#pragma once

#include "framework/StateDump.h"

namespace oxakit {

class ProgressDumpSource : public StateDumpSource {
  public:
    ProgressDumpSource() { addStateDumpSource(this); }
    ~ProgressDumpSource() override { removeStateDumpSource(this); }
    ProgressDumpSource(const ProgressDumpSource&) = delete;
    ProgressDumpSource& operator=(const ProgressDumpSource&) = delete;

    std::string dumpName() const override { return "progress"; }
    void dumpState(JsonWriter& writer) const override;
};

} // namespace oxakit
