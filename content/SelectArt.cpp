// placeholder
#include "content/Catalog.h"
namespace content {
void addSelectPictures(Catalog&) {}
}  // namespace content
