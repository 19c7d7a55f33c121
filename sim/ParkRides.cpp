// The park's rides: laid from their plans, then running, wearing and breaking down.
#include <algorithm>
#include <string>

#include "sim/GameLayout.h"
#include "sim/Park.h"
#include "sim/ParkPlan.h"

namespace sim {

namespace {

// Name numbers start away from 0, so that a ride's name is found only through its name number.
std::uint16_t NameNumberOf(int slot) { return static_cast<std::uint16_t>(40 + 3 * slot); }

}  // namespace

// The park's date must be set before this runs, as the build dates are counted back from it.
void CPark::LayRides() {
    CGameImage& g = m_image;
    const std::uint16_t today = g.Rel<std::uint16_t>(kDate);
    // Slots beyond the plans keep this mark, which is how the other methods tell an unused slot.
    for (int slot = 0; slot < kRideSlots; ++slot) g.Put<std::uint8_t>(Ride(slot), kNoRide);
    for (int slot = 0; slot < kRideCount; ++slot) {
        const RidePlan& plan = kRidePlans[slot];
        const std::uint32_t r = Ride(slot);
        g.Put<std::uint8_t>(r + kRideType, plan.type);
        g.Put<std::uint8_t>(r + kRideVehicle, plan.vehicle);
        g.Put<std::uint8_t>(r + kRideMode, plan.mode);
        g.Put<std::uint8_t>(r + kRideStatus, 1);
        g.Put<std::uint16_t>(r + kRideName, NameNumberOf(slot));
        g.Put<std::uint8_t>(r + kRideTrains, plan.trains);
        g.Put<std::uint8_t>(r + kRideCars, plan.cars);
        g.Put<std::uint8_t>(r + kRideSpeed, plan.speed);
        g.Put<std::uint16_t>(r + kRidePrice, plan.price);
        g.Put<std::uint16_t>(r + kRideExcitement, plan.excitement);
        g.Put<std::uint16_t>(r + kRideIntensity, plan.intensity);
        g.Put<std::uint16_t>(r + kRideNausea, plan.nausea);
        g.Put<std::uint32_t>(r + kRideRunning, 20 + 5u * plan.trains);
        // A month counts as 8 date units, so a ride built 20 months ago gets today - 160. A date
        // smaller than that wraps around in 16 bits.
        g.Put<std::uint16_t>(r + kRideBuilt,
                             static_cast<std::uint16_t>(today - 8 * plan.builtMonthsAgo));
        g.Put<std::uint8_t>(r + kRideReliability, plan.reliability);
        g.Put<std::uint8_t>(r + kRideInspection, plan.inspection);
        g.Put<std::uint8_t>(r + kRideLiftSpeed, plan.lift);
        g.Put<std::uint8_t>(r + kRideCircuits, plan.circuits);
        g.Put<std::uint32_t>(r + kRideQueue, Random(12));
        g.Put<std::uint32_t>(r + kRideTotalCustomers, 400 + Random(3000));
        g.Put<std::uint8_t>(r + kRideSatisfaction, static_cast<std::uint8_t>(60 + Random(40)));
        std::string name = plan.name;
        // The extra byte stores the terminating zero. Slot 2 has name number 46, so its text goes
        // to the 46th entry, counting from 0.
        g.PutBytes(g.Base() + kRideNames + kRideNameSize * NameNumberOf(slot), name.c_str(),
                   static_cast<std::uint32_t>(name.size() + 1));
    }
}

// Draws up to eight random slots and takes the first open ride of the wanted kind. It can answer
// -1 although such a ride is open: with the two stalls among ten plans, about one search in six
// misses. TakeTurn then sends the guest walking.
int CPark::PickRide(bool stall) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int slot = static_cast<int>(Random(kRideCount));
        const std::uint32_t r = Ride(slot);
        if (m_image.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        if (m_image.Get<std::uint8_t>(r + kRideStatus) == 0) continue;
        if ((m_image.Get<std::uint8_t>(r + kRideMode) == kModeShopStall) == stall) return slot;
    }
    return -1;
}

void CPark::UpdateRides() {
    CGameImage& g = m_image;
    for (int slot = 0; slot < kRideCount; ++slot) {
        const std::uint32_t r = Ride(slot);
        if (g.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        const bool open = g.Get<std::uint8_t>(r + kRideStatus) != 0;
        std::uint32_t queue = g.Get<std::uint32_t>(r + kRideQueue);
        if (!open) {
            // A closed ride loses one waiting guest per call and skips the wear and breakdowns
            // below.
            if (queue > 0) g.Put<std::uint32_t>(r + kRideQueue, queue - 1);
            continue;
        }
        if (g.Get<std::uint8_t>(r + kRideMode) != kModeShopStall) {
            // The lower bound of 1 keeps the unsigned subtraction from wrapping: an empty queue
            // with a draw of 0 stays 0. At the top, 29 + 2 is cut to 30 and stored as 29.
            queue = std::clamp<std::uint32_t>(queue + Random(3), 1, 30) - 1;
            g.Put<std::uint32_t>(r + kRideQueue, queue);
        }
        // Reliability falls, and falls more slowly the more often the ride is inspected.
        const std::uint8_t interval = g.Get<std::uint8_t>(r + kRideInspection);
        std::uint8_t reliability = g.Get<std::uint8_t>(r + kRideReliability);
        // Integer division sets the odds: interval 2 gives one chance in 30, interval 7 one in 23.
        // Wear stops at 20.
        if (Random(20u + 30u / (1u + interval)) == 0 && reliability > 20) --reliability;
        if (reliability < 40 && Random(60) == 0) {
            // A breakdown; now and then a crash comes of it.
            if (Random(10) == 0) {
                g.Put<std::uint8_t>(
                    r + kRideCrashes,
                    static_cast<std::uint8_t>(g.Get<std::uint8_t>(r + kRideCrashes) + 1));
                g.SetRel<std::uint16_t>(
                    kAccidents, static_cast<std::uint16_t>(g.Rel<std::uint16_t>(kAccidents) + 1));
            }
            g.Put<std::uint8_t>(
                r + kRideBreakdowns,
                static_cast<std::uint8_t>(g.Get<std::uint8_t>(r + kRideBreakdowns) + 1));
            // The repair lifts even a value of 20 to 50, so the ride must wear below 40 again
            // before its next breakdown.
            reliability = static_cast<std::uint8_t>(reliability + 30);
        }
        g.Put<std::uint8_t>(r + kRideReliability, reliability);
    }
}

// Ratings wear a little as a ride ages.
void CPark::DriftRideRatings() {
    CGameImage& g = m_image;
    for (int slot = 0; slot < kRideCount; ++slot) {
        const std::uint32_t r = Ride(slot);
        if (g.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        // Stalls are laid with zero ratings, which the drift would otherwise raise.
        if (g.Get<std::uint8_t>(r + kRideMode) == kModeShopStall) continue;
        for (std::uint32_t field : {kRideExcitement, kRideIntensity, kRideNausea}) {
            const int value = g.Get<std::uint16_t>(r + field);
            // The step runs from -2 to +1, half a point down on average: 652 becomes 650 to 653.
            // Clamping as an int keeps a rating near 0 from wrapping to a huge 16-bit value.
            const int drifted = std::clamp(value + static_cast<int>(Random(4)) - 2, 0, 1500);
            g.Put<std::uint16_t>(r + field, static_cast<std::uint16_t>(drifted));
        }
    }
}

}  // namespace sim
