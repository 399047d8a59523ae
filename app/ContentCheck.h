// The content the game loads, checked at launch before anything is drawn: every file of the
// content manifest is there and is the file the build made (its size, checksum and picture
// dimensions), the names inside content files stay in the content folder, every frame the
// game shows is in an atlas and every glyph lies on its page.
#pragma once

#include <string>

class ContentCheck {
  public:
    // The first problem found in `contentFolder` (the "note2" folder) as one line naming
    // the file, or "" when the content is complete: firstDifference, then firstInconsistency.
    static std::string firstProblem(const std::string& contentFolder);

    // The first manifest file that is missing or differs from the build's in its figures.
    static std::string firstDifference(const std::string& contentFolder);
    // The first atlas, particle file or font that does not hold together: a file it names is
    // missing or outside the folder, a frame the game shows is in no atlas, a glyph is off
    // its page.
    static std::string firstInconsistency(const std::string& contentFolder);
};
