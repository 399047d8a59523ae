// Mock screens of the menus and dialogs for the contact sheets.
#pragma once

#include <string>

#include "content/Generator.h"

namespace content {

// `gameScreen` is a mock game screen that the dialogs are shown over.
void writeScreenPreviews(const Generated& generated, const Image& gameScreen, const std::string& dir);

} // namespace content
