/*
 * Holds the latest input kind in one variable shared by all callers.
 */
#include "engine/InputKind.h"

namespace engine {

namespace {
InputKind lastKind = InputKind::Mouse;
} // namespace

InputKind lastInputKind() {
    return lastKind;
}

void noteInputKind(InputKind kind) {
    lastKind = kind;
}

} // namespace engine
