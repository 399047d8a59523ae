// The content the game loads, checked at launch before anything is drawn: every file of
// the content manifest is there and reads as what it is (a picture, a sound, an atlas, a
// particle file, a font), the names inside content files stay in the content folder,
// every frame the game shows is in an atlas and every glyph lies on its page.
#pragma once

#include <string>

class ContentCheck {
  public:
    // The first problem found in `contentFolder` (the "note2" folder) as one line naming
    // the file, or "" when the content is complete.
    static std::string firstProblem(const std::string& contentFolder);
};
