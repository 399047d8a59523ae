// placeholder
#include "content/Catalog.h"
namespace content {
void addEffectPictures(Catalog&) {}
}  // namespace content
