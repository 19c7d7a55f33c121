#pragma once
// SimPark's player, who opens a closed park again: after the park has stayed closed for a given
// number of seconds, the morning comes, the park opens and so do its closed rides.
#include "sim/GameImage.h"

namespace sim {

class CReopening {
public:
    explicit CReopening(int seconds) : m_nSeconds(seconds) {}
    // Called once a second, whether or not the park runs.
    void Second(CGameImage& image);

private:
    int m_nSeconds;
    int m_nClosedFor = 0;
};

}  // namespace sim
