// placeholder
#include "content/Catalog.h"
namespace content {
void addCoverPictures(Catalog&) {}
}  // namespace content
