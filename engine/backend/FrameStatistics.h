// What the window's frames cost, summed up once a second as one line for standard error:
// frames drawn, the time of the simulation steps and of the drawing per frame, the longest
// time between two frames, and how many frames ran more than one step (motion that jumps). The frame loop
// prints it while the director's display statistics are on.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

class FrameStatistics {
  public:
    // One drawn frame: its number of steps, the seconds they and the drawing (with the
    // present) took, and the seconds since the previous frame began. Returns the summary once
    // the frames added make up a second, otherwise an empty text.
    std::string addFrame(int steps, double stepSeconds, double drawSeconds, double sincePrevious) {
        ++frames_;
        if (steps > 1)
            ++multiStepFrames_;
        stepSeconds_ += stepSeconds;
        drawSeconds_ += drawSeconds;
        elapsed_ += sincePrevious;
        longest_ = std::max(longest_, sincePrevious);
        if (elapsed_ < 1.0)
            return "";
        char line[192];
        std::snprintf(line, sizeof line,
                      "engine: %.1f fps, steps %.2f ms and drawing %.2f ms a frame, longest frame %.1f ms, "
                      "%d frames of several steps",
                      frames_ / elapsed_, 1000 * stepSeconds_ / frames_, 1000 * drawSeconds_ / frames_,
                      1000 * longest_, multiStepFrames_);
        *this = FrameStatistics();
        return line;
    }

  private:
    int frames_ = 0;
    int multiStepFrames_ = 0;
    double stepSeconds_ = 0;
    double drawSeconds_ = 0;
    double elapsed_ = 0;
    double longest_ = 0;
};

} // namespace engine
