// placeholder
#include "content/Catalog.h"
namespace content {
void addParticles(Catalog&) {}
}  // namespace content
