/*
 * Lays the opening park into the game memory and moves it on tick by tick. Open writes the state
 * that Tick goes on with; Tick advances the clock and runs the slower updates at multiples of its
 * tick count. Besides the reference to that memory, the object holds only the random seed, the
 * tick count and the number of map elements.
 */
#include "sim/Park.h"

#include <algorithm>
#include <cstring>

#include "sim/GameLayout.h"
#include "sim/ParkPlan.h"

namespace sim {

namespace {

// The 16-bit time wraps after 0x10000 / 0x200 = 128 ticks of 100 ms; eight such steps make a
// month.
constexpr std::uint16_t kTimePerTick = 0x200;  // a date step every 12.8 seconds
constexpr int kTicksPerSecond = 1000 / kTickMs;
constexpr int kWeatherChangeTicks = 30 * kTicksPerSecond;
// Often enough that a freeze of the ratings can be seen holding within seconds.
constexpr int kRideDriftSeconds = 2;

}  // namespace

// Xorshift: a nonzero seed never becomes zero, where it would stay for good. The seed moves on
// even for a bound of 0.
std::uint32_t CPark::Random(std::uint32_t bound) {
    m_nSeed ^= m_nSeed << 13;
    m_nSeed ^= m_nSeed >> 17;
    m_nSeed ^= m_nSeed << 5;
    return bound == 0 ? 0 : m_nSeed % bound;
}

std::uint32_t CPark::Peep(std::uint32_t index) const {
    return m_image.Base() + kPeeps + kPeepSize * index;
}

std::uint32_t CPark::Ride(int slot) const {
    return m_image.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
}

void CPark::Open(bool baseSignature) {
    CGameImage& g = m_image;
    // Date 115 is step 3 of month 14, so the first new month comes five steps later, at 120.
    g.SetRel<std::uint16_t>(kDate, 8 * 14 + 3);
    g.SetRel<std::uint16_t>(kTime, 0x4000);
    const std::uint8_t weather[kWeatherPairs][2] = {{1, 1}, {24, 26}, {0, 0}, {0, 0}, {0, 0}};
    for (int pair = 0; pair < kWeatherPairs; ++pair) {
        g.SetRel<std::uint8_t>(kWeather + 2 * pair, weather[pair][0]);
        g.SetRel<std::uint8_t>(kWeather + 2 * pair + 1, weather[pair][1]);
    }
    g.SetRel<std::uint32_t>(kCash, 254300);
    g.SetRel<std::uint32_t>(kLoan, 100000);
    g.SetRel<std::uint8_t>(kInterestRate, 10);
    g.SetRel<std::uint8_t>(kParkOpen, 1);
    g.SetRel<std::uint8_t>(kParkFault, 2);
    g.SetRel<std::uint16_t>(kEntryFee, 200);
    g.SetRel<std::uint16_t>(kParkRating, 612);
    g.SetRel<std::uint8_t>(kCampaigns + 0, 3);
    g.SetRel<std::uint8_t>(kCampaigns + 4, 5);
    g.SetRel<std::uint16_t>(kAccidents, 1);
    g.SetRel<std::uint16_t>(kParkAge, 14);
    g.SetRel<std::uint16_t>(kScenarioState, 3);
    g.SetRel<std::uint16_t>(kMapSize, kMapTiles);
    // LayMap draws from Random, so a draw placed before it would change the grass, bins and
    // scenery laid.
    LayMap(baseSignature);
    LayRides();
    LayPeeps();
    LayNews();
}

void CPark::LayNews() {
    struct Item {
        std::uint8_t kind, colour;
        const char* text;
    };
    const Item items[] = {
        {2, 0x92, "Welcome to Sunny Acres!\x05Keep your guests happy."},
        {3, 0x90, "Burger Barn is making a profit"},
        {4, 0x91, "Guests are complaining about the queue for Sky Launcher"},
    };
    std::uint32_t at = m_image.Base() + kNews;
    for (const Item& item : items) {
        m_image.Put<std::uint8_t>(at + kNewsKind, item.kind);
        m_image.Put<std::uint16_t>(at + kNewsSubject, 1);
        m_image.Put<std::uint16_t>(at + kNewsTicks, 120);
        m_image.Put<std::uint8_t>(at + kNewsColour, item.colour);
        // strlen leaves out the closing zero; the text has to fit between kNewsText and the next
        // item.
        m_image.PutBytes(at + kNewsText, item.text,
                         static_cast<std::uint32_t>(std::strlen(item.text)));
        at += kNewsItemSize;
    }
}

// Counts first, so no periodic update runs before its full interval. On tick 50 UpdateGuests comes
// before UpdateRating, which rates the guests as they then stand.
void CPark::Tick() {
    ++m_nTicks;
    AdvanceClock();
    if (m_nTicks % kWeatherChangeTicks == 0) ChangeWeather();
    if (m_nTicks % kTicksPerSecond == 0) {
        UpdateGuests();
        AdmitGuests();
        UpdateRides();
        UpdateMap();
    }
    if (m_nTicks % (kRideDriftSeconds * kTicksPerSecond) == 0) DriftRideRatings();
    if (m_nTicks % (5 * kTicksPerSecond) == 0) UpdateRating();
}

void CPark::AdvanceClock() {
    const std::uint16_t time = m_image.Rel<std::uint16_t>(kTime);
    const std::uint16_t next = static_cast<std::uint16_t>(time + kTimePerTick);
    m_image.SetRel<std::uint16_t>(kTime, next);
    // Only a wrap makes the sum smaller: 0xFE00 + 0x200 gives 0, and the date moves on.
    if (next >= time) return;
    const std::uint16_t date = static_cast<std::uint16_t>(m_image.Rel<std::uint16_t>(kDate) + 1);
    m_image.SetRel<std::uint16_t>(kDate, date);
    if (date % 8 == 0) NewMonth();
}

void CPark::NewMonth() {
    CGameImage& g = m_image;
    for (int i = 0; i < kCampaignCount; ++i) {
        const std::uint8_t left = g.Rel<std::uint8_t>(kCampaigns + i);
        if (left != 0) g.SetRel<std::uint8_t>(kCampaigns + i, static_cast<std::uint8_t>(left - 1));
    }
    // Signed 64 bits hold loan times rate and let the cash fall below zero until it is clamped. A
    // loan of 100000 at rate 10 costs 100000 * 10 / 1200 = 833 a month.
    std::int64_t cash = g.Rel<std::uint32_t>(kCash);
    cash -= static_cast<std::int64_t>(g.Rel<std::uint32_t>(kLoan)) *
            g.Rel<std::uint8_t>(kInterestRate) / 1200;
    for (int slot = 0; slot < kRideSlots; ++slot) {
        if (g.Get<std::uint8_t>(Ride(slot) + kRideType) == kNoRide) continue;
        cash -= g.Get<std::uint32_t>(Ride(slot) + kRideRunning);
    }
    // What the cash cannot cover is dropped; a negative sum would turn into a huge unsigned
    // amount.
    g.SetRel<std::uint32_t>(kCash, static_cast<std::uint32_t>(std::max<std::int64_t>(cash, 0)));
    g.SetRel<std::uint16_t>(kParkAge,
                            static_cast<std::uint16_t>(g.Rel<std::uint16_t>(kParkAge) + 1));
}

// Each pair holds the weather now and the weather to come; a change makes the coming weather
// the present one and picks the next.
void CPark::ChangeWeather() {
    CGameImage& g = m_image;
    for (int pair = 0; pair < kWeatherPairs; ++pair) {
        g.SetRel<std::uint8_t>(kWeather + 2 * pair, g.Rel<std::uint8_t>(kWeather + 2 * pair + 1));
    }
    struct Kind {
        std::uint8_t sky, effect, gloom, rain;
    };
    const Kind kinds[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 1, 0},
                          {3, 0, 1, 1}, {4, 0, 1, 1}, {5, 2, 2, 2}};
    const Kind& next = kinds[Random(6)];
    // This reads the value just shifted in: after the opening 24 and 26 it is 26, and the next
    // lies between 23 and 29.
    int temperature = g.Rel<std::uint8_t>(kWeather + 2) + static_cast<int>(Random(7)) - 3;
    temperature = std::clamp(temperature, 8, 34);
    g.SetRel<std::uint8_t>(kWeather + 1, next.sky);
    g.SetRel<std::uint8_t>(kWeather + 3, static_cast<std::uint8_t>(temperature));
    g.SetRel<std::uint8_t>(kWeather + 5, next.effect);
    g.SetRel<std::uint8_t>(kWeather + 7, next.gloom);
    g.SetRel<std::uint8_t>(kWeather + 9, next.rain);
}

void CPark::UpdateRating() {
    CGameImage& g = m_image;
    int guests = 0, happiness = 0, trouble = 0;
    std::uint16_t index = g.Rel<std::uint16_t>(kPeepListHead);
    // The visit limit ends the walk should the links form a loop; the slot check stops it at an
    // index outside the table.
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = Peep(index);
        const std::uint8_t type = g.Get<std::uint8_t>(p + kPeepType);
        if (g.Get<std::uint8_t>(p + kPeepKind) == 1 && (type == 0 || (type >= 16 && type != 20))) {
            ++guests;
            happiness += g.Get<std::uint8_t>(p + kPeepHappiness);
            if (g.Get<std::uint8_t>(p + kPeepRiot) != 0 ||
                g.Get<std::uint8_t>(p + kPeepBurning) != 0) {
                ++trouble;
            }
        }
        index = g.Get<std::uint16_t>(p + kPeepNext);
    }
    // No guests aim for 300, which also avoids dividing by zero. Ten guests with 1200 happiness in
    // all give 250 + 3600 / 10 = 610.
    int target = guests == 0 ? 300 : 250 + happiness * 3 / guests;
    target -= std::min(trouble * 15, 400);
    target = std::clamp(target, 0, 999);
    const int rating = g.Rel<std::uint16_t>(kParkRating);
    // At most 4 per call, so falling from 612 to 300 takes 78 calls, or 390 seconds. The outer
    // clamp brings a stored rating above 999 back at once.
    const int step = std::clamp(target - rating, -4, 4);
    g.SetRel<std::uint16_t>(kParkRating,
                            static_cast<std::uint16_t>(std::clamp(rating + step, 0, 999)));
}

}  // namespace sim
