// The park's people: the guests and staff laid at the opening, the guests let in later, and
// what each does from one second to the next.
#include <algorithm>
#include <cstring>

#include "sim/GameLayout.h"
#include "sim/Park.h"
#include "sim/ParkPlan.h"

namespace sim {

namespace {

// One person's byte fields; a value set is clamped to a byte.
class CPeepBytes {
public:
    CPeepBytes(CGameImage& image, std::uint32_t peep) : m_image(image), m_peep(peep) {}
    int operator()(std::uint32_t field) const { return m_image.Get<std::uint8_t>(m_peep + field); }
    void Set(std::uint32_t field, int value) const {
        m_image.Put<std::uint8_t>(m_peep + field,
                                  static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
    }

private:
    CGameImage& m_image;
    std::uint32_t m_peep;
};

// Where a person's needs start: a base, and the spread of the random part above it.
struct Spread {
    std::uint32_t base, span;
};
struct NeedSpreads {
    Spread energy, happiness, nausea, hungerAndThirst, bathroom;
};
// Those who arrive later are fresher than those in the park at the opening.
constexpr NeedSpreads kArrivingNeeds = {
    {0x90, 0x60}, {0x80, 0x60}, {0, 0x30}, {0x60, 0xA0}, {0, 0x80}};
constexpr NeedSpreads kOpeningNeeds = {
    {0x70, 0x80}, {0x60, 0x90}, {0, 0x50}, {0x40, 0xC0}, {0, 0xC0}};

// A person's number (its record's index + 1), needs, bravery and thrill level.
template <typename Random>
void LayPerson(std::uint8_t* record, std::uint32_t index, const NeedSpreads& needs,
               Random& random) {
    auto pick = [&](const Spread& spread) {
        return static_cast<std::uint8_t>(spread.base + random(spread.span));
    };
    record[kPeepEnergy] = pick(needs.energy);
    record[kPeepEnergyTarget] = record[kPeepEnergy];
    record[kPeepHappiness] = pick(needs.happiness);
    record[kPeepHappinessTarget] = record[kPeepHappiness];
    record[kPeepNausea] = pick(needs.nausea);
    record[kPeepHunger] = pick(needs.hungerAndThirst);
    record[kPeepThirst] = pick(needs.hungerAndThirst);
    record[kPeepBathroom] = pick(needs.bathroom);
    record[kPeepBravery] = static_cast<std::uint8_t>(random(0x80));
    record[kPeepThrillLevel] = static_cast<std::uint8_t>(random(3));
    const std::uint16_t number = static_cast<std::uint16_t>(index + 1);
    std::memcpy(record + kPeepNumber, &number, 2);
}

}  // namespace

std::uint32_t CPark::AddPeep(std::uint8_t type) {
    CGameImage& g = m_image;
    auto random = [this](std::uint32_t bound) { return Random(bound); };
    for (std::uint32_t index = 0; index < kPeepSlots; ++index) {
        const std::uint32_t p = Peep(index);
        if (g.Get<std::uint8_t>(p + kPeepKind) != 0) continue;
        std::uint8_t record[kPeepSize] = {};
        record[kPeepKind] = 1;
        record[kPeepType] = type;
        LayPerson(record, index, kArrivingNeeds, random);
        const std::uint32_t cash = type == 0 || type >= 16 ? 100 + 10 * Random(70) : 0;
        std::memcpy(record + kPeepCash, &cash, 4);
        if (Random(4) == 0) record[kPeepItems] |= kItemMap;
        if (Random(6) == 0) {
            record[kPeepItems] |= kItemBalloon;
            record[kPeepBalloon] = static_cast<std::uint8_t>(Random(33));
        }
        const std::uint16_t head = g.Rel<std::uint16_t>(kPeepListHead);
        std::memcpy(record + kPeepNext, &head, 2);
        g.PutBytes(p, record, kPeepSize);
        g.SetRel<std::uint16_t>(kPeepListHead, static_cast<std::uint16_t>(index));
        return p;
    }
    return 0;
}

void CPark::LayPeeps() {
    CGameImage& g = m_image;
    auto random = [this](std::uint32_t bound) { return Random(bound); };
    // The list runs through the records in a scattered order, as it does once guests have come
    // and gone: list position i is record (37 * i) % 64.
    constexpr int kRecords = 64;
    std::uint8_t types[kRecords] = {};
    for (int i = 48; i < 50; ++i) types[i] = 1;  // handymen
    types[50] = 2;                               // mechanics
    types[51] = 2;
    types[52] = 3;   // security guard
    types[53] = 4;   // entertainer
    types[54] = 12;  // visiting performer: neither guest nor staff
    types[55] = 20;  // park inspector: neither
    types[7] = 16;   // guests of the other kinds
    types[19] = 18;
    types[33] = 25;
    const int listed = 57;  // position 56 is not a person; 57 to 63 are free records
    std::uint16_t previous = kNoPeep;
    for (int i = listed - 1; i >= 0; --i) {
        const std::uint32_t index = (37u * static_cast<std::uint32_t>(i)) % kRecords;
        const std::uint32_t p = Peep(index);
        std::uint8_t record[kPeepSize] = {};
        record[kPeepKind] = i == 56 ? 3 : 1;
        record[kPeepType] = types[i];
        const bool guest = types[i] == 0 || (types[i] >= 16 && types[i] != 20);
        record[kPeepActivity] = guest ? static_cast<std::uint8_t>(Random(5) * 2) : 0;
        if (record[kPeepActivity] == 4) record[kPeepActivity] = kActivityWaiting;
        LayPerson(record, index, kOpeningNeeds, random);
        const std::uint32_t patience = record[kPeepActivity] >= kActivityQueuing ? Random(90) : 0;
        std::memcpy(record + kPeepPatience, &patience, 4);
        const std::uint32_t cash = guest ? 50 + 10 * Random(80) : 0;
        std::memcpy(record + kPeepCash, &cash, 4);
        if (guest && Random(3) == 0) record[kPeepItems] |= kItemMap;
        if (guest && Random(5) == 0) {
            record[kPeepItems] |= kItemBalloon;
            record[kPeepBalloon] = static_cast<std::uint8_t>(Random(33));
        }
        std::memcpy(record + kPeepNext, &previous, 2);
        g.PutBytes(p, record, kPeepSize);
        previous = static_cast<std::uint16_t>(index);
    }
    g.SetRel<std::uint16_t>(kPeepListHead, previous);
    g.SetRel<std::uint16_t>(kGuestsInPark, 48);
}

void CPark::AdmitGuests() {
    CGameImage& g = m_image;
    const std::uint8_t tram = g.Rel<std::uint8_t>(kTramGuests);
    if (tram != 0) {
        // A tram lets out a few guests each second until it is empty.
        const std::uint8_t now = std::min<std::uint8_t>(tram, 4);
        for (int i = 0; i < now; ++i) AddPeep(0);
        g.SetRel<std::uint8_t>(kTramGuests, static_cast<std::uint8_t>(tram - now));
    }
    // Now and then the entrance jams, and no one gets in until it is fixed.
    if (g.Rel<std::uint8_t>(kParkFault) == 0 && Random(900) == 0) {
        g.SetRel<std::uint8_t>(kParkFault, static_cast<std::uint8_t>(1 + Random(3)));
    }
    if (g.Rel<std::uint8_t>(kParkOpen) == 0 || g.Rel<std::uint8_t>(kParkFault) != 0) return;
    int chance = 12;
    for (int i = 0; i < kCampaignCount; ++i) {
        if (g.Rel<std::uint8_t>(kCampaigns + i) != 0) chance -= 2;
    }
    const std::uint16_t fee = g.Rel<std::uint16_t>(kEntryFee);
    if (fee > 500) chance += 20;
    if (Random(static_cast<std::uint32_t>(chance)) != 0) return;
    const std::uint32_t p = AddPeep(0);
    if (p == 0) return;
    g.SetRel<std::uint32_t>(kCash, g.Rel<std::uint32_t>(kCash) + fee);
}

void CPark::UpdateGuests() {
    CGameImage& g = m_image;
    std::uint16_t previous = kNoPeep;
    std::uint16_t index = g.Rel<std::uint16_t>(kPeepListHead);
    int guests = 0;
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = Peep(index);
        const std::uint16_t next = g.Get<std::uint16_t>(p + kPeepNext);
        const std::uint8_t type = g.Get<std::uint8_t>(p + kPeepType);
        const bool person = g.Get<std::uint8_t>(p + kPeepKind) == 1;
        const bool guest = person && (type == 0 || (type >= 16 && type != 20));
        if (guest && g.Get<std::uint8_t>(p + kPeepGoHome) != 0 && Random(4) == 0) {
            // Out through the gate: the record leaves the list and is free again.
            if (previous == kNoPeep) {
                g.SetRel<std::uint16_t>(kPeepListHead, next);
            } else {
                g.Put<std::uint16_t>(Peep(previous) + kPeepNext, next);
            }
            g.Put<std::uint8_t>(p + kPeepKind, 0);
            index = next;
            continue;
        }
        if (guest) {
            UpdateGuest(p);
            ++guests;
        } else if (person && type >= 1 && type <= 11) {
            UpdateStaffMember(p);
        }
        previous = index;
        index = next;
    }
    g.SetRel<std::uint16_t>(kGuestsInPark, static_cast<std::uint16_t>(guests));
}

void CPark::UpdateGuest(std::uint32_t p) {
    UpdateNeeds(p);
    const int happiness = UpdateMood(p);
    const std::uint8_t activity = m_image.Get<std::uint8_t>(p + kPeepActivity);
    if (activity == kActivityQueuing || activity == kActivityWaiting) {
        TakeTurn(p, activity == kActivityWaiting, happiness);
    } else if (activity == kActivityRiding) {
        if (Random(3) == 0) CPeepBytes(m_image, p).Set(kPeepActivity, kActivityWalking);
    } else {
        ChooseActivity(p);
    }
}

void CPark::UpdateNeeds(std::uint32_t p) {
    const CPeepBytes b(m_image, p);
    b.Set(kPeepHunger, b(kPeepHunger) - static_cast<int>(Random(3)));
    b.Set(kPeepThirst, b(kPeepThirst) - static_cast<int>(Random(4)));
    b.Set(kPeepBathroom, b(kPeepBathroom) + static_cast<int>(Random(3)));
    if (Random(3) == 0) b.Set(kPeepEnergy, b(kPeepEnergy) - 1);
    if (b(kPeepNausea) > 0 && Random(2) == 0) b.Set(kPeepNausea, b(kPeepNausea) - 1);
    if (b(kPeepBathroom) > 0xD8) b.Set(kPeepBathroom, 0);
}

// Mood follows the needs, weather and trouble in the park, a step a second.
int CPark::UpdateMood(std::uint32_t p) {
    const CPeepBytes b(m_image, p);
    int target = 200;
    if (b(kPeepHunger) < 0x40) target -= 50;
    if (b(kPeepThirst) < 0x40) target -= 50;
    if (b(kPeepBathroom) > 0xB0) target -= 40;
    if (b(kPeepNausea) > 0xA0) target -= 60;
    if (m_image.Rel<std::uint8_t>(kWeather + 8) != 0) target -= 30;
    if (b(kPeepRiot) != 0) target -= 120;
    if (b(kPeepBurning) != 0) target = 0;
    const int happiness = b(kPeepHappiness);
    b.Set(kPeepHappinessTarget, target);
    if (happiness < target) b.Set(kPeepHappiness, happiness + 1);
    if (happiness > target) b.Set(kPeepHappiness, happiness - 1);
    return happiness;
}

// A guest in a queue or at a stall waits, and now and then gets a turn, paying if the guest
// can: a ride, or a meal that takes away hunger and thirst.
void CPark::TakeTurn(std::uint32_t p, bool stall, int happiness) {
    CGameImage& g = m_image;
    const CPeepBytes b(g, p);
    const std::uint32_t patience = g.Get<std::uint32_t>(p + kPeepPatience);
    g.Put<std::uint32_t>(p + kPeepPatience, patience + 1);
    if (Random(4) != 0) return;
    const int slot = PickRide(stall);
    g.Put<std::uint32_t>(p + kPeepPatience, 0);
    if (slot < 0) {
        b.Set(kPeepActivity, kActivityWalking);
        return;
    }
    const std::uint32_t r = Ride(slot);
    const std::uint16_t price = g.Get<std::uint16_t>(r + kRidePrice);
    const std::uint32_t cash = g.Get<std::uint32_t>(p + kPeepCash);
    if (cash >= price) {
        g.Put<std::uint32_t>(p + kPeepCash, cash - price);
        g.SetRel<std::uint32_t>(kCash, g.Rel<std::uint32_t>(kCash) + price);
        g.Put<std::uint32_t>(r + kRideIncome, g.Get<std::uint32_t>(r + kRideIncome) + price);
        g.Put<std::uint32_t>(r + kRideTotalCustomers,
                             g.Get<std::uint32_t>(r + kRideTotalCustomers) + 1);
        g.Put<std::uint8_t>(
            r + kRideCustomersToday,
            static_cast<std::uint8_t>(g.Get<std::uint8_t>(r + kRideCustomersToday) + 1));
    }
    if (stall) {
        b.Set(kPeepHunger, 0xFF);
        b.Set(kPeepThirst, 0xFF);
        b.Set(kPeepActivity, kActivityWalking);
    } else {
        b.Set(kPeepActivity, kActivityRiding);
        b.Set(kPeepNausea, b(kPeepNausea) + g.Get<std::uint16_t>(r + kRideNausea) / 20);
        b.Set(kPeepHappiness, happiness + 10);
    }
}

// A walking guest who is hungry or thirsty goes to a stall, now and then joins a queue, and
// goes home once tired or out of money.
void CPark::ChooseActivity(std::uint32_t p) {
    const CPeepBytes b(m_image, p);
    const std::uint32_t cash = m_image.Get<std::uint32_t>(p + kPeepCash);
    if ((b(kPeepHunger) < 0x50 || b(kPeepThirst) < 0x50) && cash > 0) {
        b.Set(kPeepActivity, kActivityWaiting);
    } else if (Random(5) == 0 && cash > 0) {
        b.Set(kPeepActivity, kActivityQueuing);
    } else if (b(kPeepEnergy) < 0x20 || (cash == 0 && Random(30) == 0)) {
        b.Set(kPeepGoHome, 1);
    }
}

void CPark::UpdateStaffMember(std::uint32_t p) {
    CGameImage& g = m_image;
    const std::uint8_t energy = g.Get<std::uint8_t>(p + kPeepEnergy);
    if (energy > 0x30) g.Put<std::uint8_t>(p + kPeepEnergy, static_cast<std::uint8_t>(energy - 1));
    // A rested handyman empties a bin now and then; a fast one does it every second.
    if (g.Get<std::uint8_t>(p + kPeepType) != 1) return;
    if (energy < 0xC0 && Random(4) != 0) return;
    for (int attempt = 0; attempt < 20 && m_nMapElements > 0; ++attempt) {
        const std::uint32_t e = g.Base() + kMapStore + kMapElementSize * Random(m_nMapElements);
        const std::uint8_t type = g.Get<std::uint8_t>(e);
        if (type >= kTypePath && type <= kTypePath + 3 &&
            g.Get<std::uint8_t>(e + 5) == kPathItemBin && g.Get<std::uint8_t>(e + 7) < kBinEmpty) {
            g.Put<std::uint8_t>(e + 7, kBinEmpty);
            return;
        }
    }
}

}  // namespace sim
