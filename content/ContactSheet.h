// Contact sheets: PNG overviews of the generated content for a person to judge.
#pragma once

#include <string>

#include "content/Generator.h"

namespace content {

void writeContactSheets(const Generated& generated, const std::string& dir);

} // namespace content
