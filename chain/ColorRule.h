// The last-phase colour rule: once every ball of the level is fed, the shooter loads only the
// colours still present in the chain that was cleared last.
#pragma once

#include <array>

#include "chain/Ball.h"

class DLinkList;

struct ColorRule {
    bool on = false;
    std::array<bool, Ball::kColorCount> present{};

    // Notes the colours still present in `chain`; an empty chain switches the rule off.
    void update(const DLinkList* chain);
    // Colourless function balls and the tail marker always pass; nullptr never does while
    // the rule is on.
    bool allows(const Ball* ball) const;
    // A colour the rule allows (any colour while it is off or none is present).
    int drawColor() const;
    void reset() { *this = ColorRule(); }
};
