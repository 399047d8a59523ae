// Gameplay pictures other pictures reuse (title screen, help, previews).
#pragma once

#include "content/Image.h"

namespace content {

Image shooterPicture(bool firing); // centre = shooter centre, barrel pointing down
Image caveBasePicture();
Image caveMaskPicture();

} // namespace content
