// placeholder
#include "content/Catalog.h"
namespace content {
void addHudPictures(Catalog&) {}
}  // namespace content
