// The last-phase colour rule: once every ball of the level is fed, the shooter loads only the
// colours still present in the level's chains.
#pragma once

#include <array>
#include <vector>

#include "chain/Ball.h"
#include "engine/RefPtr.h"

class DLinkList;

struct ColorRule {
    bool on = false;
    std::array<bool, Ball::kColorCount> present{};

    // Notes the colours still present in all the chains; with every chain empty the rule
    // switches off.
    void update(const std::vector<engine::RefPtr<DLinkList>>& chains);
    // Colourless function balls and the tail marker always pass; nullptr never does while
    // the rule is on.
    bool allows(const Ball* ball) const;
    // A colour the rule allows (any colour while it is off or none is present).
    int drawColor() const;
    void reset() { *this = ColorRule(); }
};
