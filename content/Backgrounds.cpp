// placeholder
#include "content/Catalog.h"
namespace content {
void addBackgrounds(Catalog&) {}
}  // namespace content
