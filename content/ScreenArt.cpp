// placeholder
#include "content/Catalog.h"
namespace content {
void addScreenPictures(Catalog&) {}
}  // namespace content
