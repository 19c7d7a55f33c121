/*
 * Packs the people table with an artificial crowd and sums up the staff's energy from the same
 * table. Both jobs walk the list in game memory, which starts at the word kPeepListHead and goes
 * from record to record by number until kNoPeep. FillCrowd finds the tail, then writes free
 * records behind it. It reads the ride records to spare the names that lie inside the table, so
 * the rides must be laid before it runs.
 */
#include "sim/Guests.h"

#include <cstdio>
#include <cstring>

#include "sim/GameLayout.h"

namespace sim {

namespace {

std::uint32_t Peep(const CGameImage& image, std::uint32_t index) {
    return image.Base() + kPeeps + kPeepSize * index;
}

bool IsStaffType(std::uint8_t type) { return type >= 1 && type <= 11; }

// The game keeps its ride names inside the people table; records over a used name stay free.
bool HoldsRideName(const CGameImage& image, std::uint32_t index) {
    const std::uint32_t begin = kPeeps + kPeepSize * index;
    const std::uint32_t end = begin + kPeepSize;
    for (int slot = 0; slot < kRideSlots; ++slot) {
        const std::uint32_t r =
            image.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
        if (image.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        const std::uint32_t name =
            kRideNames + kRideNameSize * image.Get<std::uint16_t>(r + kRideName);
        // Both ranges are half open, so a name that straddles two records keeps both of them out.
        // Name number 6, for instance, starts at byte 0xF8 of record 5701 and runs on into record
        // 5702.
        if (name < end && name + kRideNameSize > begin) return true;
    }
    return false;
}

}  // namespace

void FillCrowd(CGameImage& image) {
    // The fixed seed gives the same crowd for the same memory. It must not be 0, since the shifts
    // below would then yield 0 for good.
    std::uint32_t seed = 0x5EED1234u;
    auto random = [&seed](std::uint32_t bound) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed % bound;
    };
    // The end of the list as it is, where the crowd joins it.
    std::uint32_t last = kNoPeep;
    std::uint16_t index = image.Rel<std::uint16_t>(kPeepListHead);
    // The visit limit ends the walk even if the links form a loop. With an empty list, last stays
    // kNoPeep.
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        last = index;
        index = image.Get<std::uint16_t>(Peep(image, index) + kPeepNext);
    }
    std::uint32_t added = 0;
    for (std::uint32_t i = 0; i < kPeepSlots; ++i) {
        const std::uint32_t p = Peep(image, i);
        // The old tail is passed over even if its kind is 0: linking it to itself would close the
        // list into a loop.
        if (image.Get<std::uint8_t>(p + kPeepKind) != 0 || i == last) continue;
        if (HoldsRideName(image, i)) continue;
        std::uint8_t record[kPeepSize] = {};
        const bool staff = added % 20 == 19;
        record[kPeepKind] = 1;
        record[kPeepType] = staff ? static_cast<std::uint8_t>(1 + random(4)) : 0;
        record[kPeepActivity] = staff ? 0 : static_cast<std::uint8_t>(random(5) * 2);
        record[kPeepEnergy] = static_cast<std::uint8_t>(0x60 + random(0x80));
        record[kPeepEnergyTarget] = record[kPeepEnergy];
        record[kPeepHappiness] = static_cast<std::uint8_t>(0x60 + random(0x90));
        record[kPeepHappinessTarget] = record[kPeepHappiness];
        record[kPeepNausea] = static_cast<std::uint8_t>(random(0x50));
        record[kPeepHunger] = static_cast<std::uint8_t>(0x40 + random(0xC0));
        record[kPeepThirst] = static_cast<std::uint8_t>(0x40 + random(0xC0));
        record[kPeepBathroom] = static_cast<std::uint8_t>(random(0xC0));
        const std::uint16_t number = static_cast<std::uint16_t>(i + 1);
        std::memcpy(record + kPeepNumber, &number, 2);
        const std::uint32_t cash = staff ? 0 : 50 + 10 * random(80);
        std::memcpy(record + kPeepCash, &cash, 4);
        const std::uint16_t end = kNoPeep;
        std::memcpy(record + kPeepNext, &end, 2);
        // The record goes in complete, with its own end mark, before the tail or head points to
        // it, so the list is properly ended at each step.
        image.PutBytes(p, record, kPeepSize);
        if (last == kNoPeep) {
            image.SetRel<std::uint16_t>(kPeepListHead, static_cast<std::uint16_t>(i));
        } else {
            image.Put<std::uint16_t>(Peep(image, last) + kPeepNext, static_cast<std::uint16_t>(i));
        }
        last = i;
        ++added;
    }
}

std::string StaffEnergySummary(const CGameImage& image) {
    int staff = 0, energy = 0, lowest = 255, highest = 0;
    std::uint16_t index = image.Rel<std::uint16_t>(kPeepListHead);
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = Peep(image, index);
        // The next number is read before the tests, so that a skipped record still moves the walk
        // on.
        index = image.Get<std::uint16_t>(p + kPeepNext);
        if (image.Get<std::uint8_t>(p + kPeepKind) != 1) continue;
        if (!IsStaffType(image.Get<std::uint8_t>(p + kPeepType))) continue;
        const int e = image.Get<std::uint8_t>(p + kPeepEnergy);
        ++staff;
        energy += e;
        if (e < lowest) lowest = e;
        if (e > highest) highest = e;
    }
    if (staff == 0) return "Staff energy: no staff";
    char text[96];
    std::snprintf(text, sizeof text, "Staff energy: average %d, lowest %d, highest %d",
                  energy / staff, lowest, highest);
    return text;
}

}  // namespace sim
