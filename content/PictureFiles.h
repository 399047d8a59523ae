// Picture encoders that return the file's bytes: PNG through Cairo, JPEG through libjpeg.
// Neither writes time stamps, so equal pictures give equal files.
#pragma once

#include <string>

#include "content/Image.h"

namespace content {

std::string encodePng(const Image& picture);
// Baseline JPEG of the opaque picture (alpha ignored), full-resolution chroma.
std::string encodeJpeg(const Image& picture, int quality);

} // namespace content
