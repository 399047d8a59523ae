// HUD pictures other pictures reuse.
#pragma once

#include "content/Image.h"

namespace content {

Image coinPicture(int frame); // 50 x 50, frame 0 faces the viewer

} // namespace content
