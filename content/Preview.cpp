// placeholder until tracks exist
#include "content/Preview.h"
namespace content {
void writeLevelPreviews(const Generated&, const std::string&) {}
}  // namespace content
