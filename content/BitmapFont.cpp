// placeholder
#include "content/Catalog.h"
namespace content {
void addBitmapFont(Catalog&) {}
}  // namespace content
