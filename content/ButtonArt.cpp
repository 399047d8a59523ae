// placeholder
#include "content/Catalog.h"
namespace content {
void addButtonPictures(Catalog&) {}
}  // namespace content
