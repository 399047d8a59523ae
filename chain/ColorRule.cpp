// The colour rule of the last phase.
#include "chain/ColorRule.h"

#include <algorithm>

#include "chain/DLinkList.h"

namespace {

// Colour index 0 … 6 of a colour ball type, or −1.
int colorSlot(int ballType) {
    return Ball::isColorBallType(ballType) ? ballType - BallTypeColor1 : -1;
}

} // namespace

// Starts from nothing on each call, so a colour whose last ball has gone drops out.
void ColorRule::update(const std::vector<engine::RefPtr<DLinkList>>& chains) {
    on = false;
    present.fill(false);
    for (const auto& chain : chains) {
        if (chain->isEmpty())
            continue;
        // Can be on with no colour noted: a chain holding only a colourless function ball is
        // enough.
        on = true;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            const int slot = colorSlot(node->ball->ballType());
            if (slot >= 0)
                present[slot] = true;
        }
    }
}

bool ColorRule::allows(const Ball* ball) const {
    if (!on)
        return true;
    if (ball == nullptr)
        return false;
    const int slot = colorSlot(ball->ballType());
    // Slot −1 passes before `present` is indexed.
    return slot < 0 || present[slot];
}

int ColorRule::drawColor() const {
    int type = Ball::getRandomBallType();
    if (on && std::any_of(present.begin(), present.end(), [](bool p) { return p; })) {
        // any_of() makes sure there is a colour to hit. With only 53 present, 51 (slot 0) is drawn
        // again and 53 (slot 2) is returned.
        while (!present[type - BallTypeColor1])
            type = Ball::getRandomBallType();
    }
    return type;
}
