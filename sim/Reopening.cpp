#include "sim/Reopening.h"

#include "sim/GameLayout.h"

namespace sim {

void CReopening::Second(CGameImage& image) {
    if (m_nSeconds <= 0) return;
    if (image.Rel<std::uint8_t>(kParkOpen) != 0) {
        m_nClosedFor = 0;
        return;
    }
    if (++m_nClosedFor < m_nSeconds) return;
    m_nClosedFor = 0;
    image.SetRel<std::uint8_t>(kParkOpen, 1);
    for (int slot = 0; slot < kRideSlots; ++slot) {
        const std::uint32_t r =
            image.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
        if (image.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        image.Put<std::uint8_t>(r + kRideStatus, 1);
    }
    // A clear morning: the sky and the darkness of the first and fourth weather pairs.
    for (std::uint32_t pair : {0u, 3u}) {
        image.SetRel<std::uint8_t>(kWeather + 2 * pair, 0);
        image.SetRel<std::uint8_t>(kWeather + 2 * pair + 1, 0);
    }
}

}  // namespace sim
