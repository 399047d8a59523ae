// Ball pictures that other pictures reuse (the shop, the help picture, the sheets).
#pragma once

#include "content/Image.h"
#include "content/Look.h"

namespace content {

Image rollingBallPicture(const BallColor& color, int frame); // frame 0 ... 119
Image colouredFunctionBallPicture(const BallColor& color, const PowerInfo& power);
Image colourlessFunctionBallPicture(const PowerInfo& power);

} // namespace content
