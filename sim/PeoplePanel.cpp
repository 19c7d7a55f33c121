// The park view's panel of the people in the park.
#include <algorithm>
#include <string>
#include <vector>

#include "sim/GameLayout.h"
#include "sim/Guests.h"
#include "sim/ParkPanels.h"
#include "sim/ViewText.h"

namespace sim {

namespace {

// Sums up the people in the game's peep list and draws the result as lines of text, with a short
// table of single guests below. DrawPeeps has CountPeople walk the list first, which yields both
// the Totals and the addresses of the first guests; DrawTotals and DrawGuestRows then draw from
// those. The addresses point into the live image, so the rows read their values again at drawing.
// A drawing function takes the y to start at and returns the y below its last line.
constexpr std::size_t kGuestRows = 10;

// CountPeople takes out the staff, types 1 to 11, before asking; what fails here is 12 to 15 and
// 20, which it counts as others.
bool IsGuestType(std::uint8_t type) { return type == 0 || (type >= 16 && type != 20); }

// Sums, not averages: DrawTotals divides them by the number of guests. They are 64 bits wide
// because cash adds a 32-bit value per guest.
struct Totals {
    int guests = 0, staff = 0, others = 0, things = 0;
    long long happiness = 0, energy = 0, hunger = 0, thirst = 0, bathroom = 0, nausea = 0, cash = 0;
    int maps = 0, balloons = 0, leaving = 0, rioting = 0, burning = 0, macho = 0;
    int activity[10] = {};
    // Indexed by the type byte itself, 1 to 11, so entry 0 stays at zero.
    int staffOf[12] = {};
};

void CountGuest(Totals& t, const CGameImage& image, std::uint32_t p) {
    auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(p + field); };
    ++t.guests;
    t.happiness += b(kPeepHappiness);
    t.energy += b(kPeepEnergy);
    t.hunger += b(kPeepHunger);
    t.thirst += b(kPeepThirst);
    t.bathroom += b(kPeepBathroom);
    t.nausea += b(kPeepNausea);
    t.cash += image.Get<std::uint32_t>(p + kPeepCash);
    t.maps += (b(kPeepItems) & kItemMap) != 0;
    t.balloons += (b(kPeepItems) & kItemBalloon) != 0;
    t.leaving += b(kPeepGoHome) != 0;
    t.rioting += b(kPeepRiot) != 0;
    t.burning += b(kPeepBurning) != 0;
    t.macho += b(kPeepBravery) == 0xF0;
    // Activities from 10 up have no counter, yet such a guest is still in `guests` and in the
    // averages.
    if (b(kPeepActivity) < 10) ++t.activity[b(kPeepActivity)];
}

// Walks the list; the first guests' records go into `shown`.
Totals CountPeople(const CGameImage& image, std::vector<std::uint32_t>& shown) {
    Totals t;
    std::uint16_t index = image.Rel<std::uint16_t>(kPeepListHead);
    // The list ends at kNoPeep or at an index outside the slots. The cap on visits ends a walk
    // whose links form a ring, as when a record names itself as next.
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = image.Base() + kPeeps + kPeepSize * index;
        // Read before the `continue` below; otherwise a record that is no person would be visited
        // again until the cap.
        index = image.Get<std::uint16_t>(p + kPeepNext);
        if (image.Get<std::uint8_t>(p + kPeepKind) != 1) {
            ++t.things;
            continue;
        }
        const std::uint8_t type = image.Get<std::uint8_t>(p + kPeepType);
        if (type >= 1 && type <= 11) {
            ++t.staff;
            ++t.staffOf[type];
        } else if (!IsGuestType(type)) {
            ++t.others;
        } else {
            CountGuest(t, image, p);
            if (shown.size() < kGuestRows) shown.push_back(p);
        }
    }
    return t;
}

int DrawTotals(CPainter& paint, const View& v, const Totals& t, int x, int y) {
    // A field of any peep record changed lately.
    auto changed = [&](std::uint32_t field, std::uint32_t length) {
        // Looks at the field in all kPeepSlots records, listed or not, so a write to a slot
        // outside the list can highlight a line too.
        return v.marks.ChangedField(v.At(kPeeps), kPeepSize, kPeepSlots, field, length);
    };
    // With no guests the sums are zero, and dividing by 1 gives averages of 0 instead of a
    // division by zero. Remainders are dropped: a sum of 500 over 3 guests shows 166.
    const int n = std::max(t.guests, 1);
    paint.Value(x, y, Format("%d guests, %d staff", t.guests, t.staff), changed(kPeepType, 1));
    y += kLine;
    // Types 5 to 11 are in the staff total but not named here, so these four can add up to less.
    paint.Text(x, y,
               Format("  %d handymen, %d mechanics, %d guards, %d entertainers", t.staffOf[1],
                      t.staffOf[2], t.staffOf[3], t.staffOf[4]));
    y += kLine;
    paint.Text(x, y,
               Format("%d visitors neither guest nor staff, %d other sprites", t.others, t.things));
    y += kLine;
    paint.Text(x, y, StaffEnergySummary(v.image));
    y += kLine;
    paint.Value(x, y,
                Format("Average: happy %lld, energy %lld, hunger %lld, thirst %lld",
                       t.happiness / n, t.energy / n, t.hunger / n, t.thirst / n),
                changed(kPeepEnergy, 1) || changed(kPeepHappiness, 1) || changed(kPeepHunger, 2));
    y += kLine;
    paint.Value(x, y,
                Format("  bathroom %lld, nausea %lld, cash %s", t.bathroom / n, t.nausea / n,
                       Money(t.cash / n).c_str()),
                changed(kPeepBathroom, 1) || changed(kPeepNausea, 1) || changed(kPeepCash, 4));
    y += kLine;
    paint.Text(x, y,
               Format("Walking %d, riding %d, queuing %d, at stalls %d", t.activity[0],
                      t.activity[2], t.activity[6], t.activity[8]));
    y += kLine;
    paint.Value(x, y,
                Format("Maps %d, balloons %d, macho %d, going home %d", t.maps, t.balloons, t.macho,
                       t.leaving),
                changed(kPeepItems, 1) || changed(kPeepBravery, 1) || changed(kPeepGoHome, 1));
    y += kLine;
    const bool trouble = t.rioting + t.burning > 0;
    paint.Value(x, y, Format("Rioting %d, on fire %d", t.rioting, t.burning),
                changed(kPeepRiot, 2) || changed(kPeepAnger, 1),
                trouble ? RGB(200, 0, 0) : kSecondaryInk);
    return y + kLine;
}

// A row for each of the first guests: their needs and their cash.
int DrawGuestRows(CPainter& paint, const View& v, const std::vector<std::uint32_t>& shown, int x,
                  int y) {
    const CGameImage& image = v.image;
    paint.Text(x, y, "Guest   happy energy hunger thirst  bath  sick   cash");
    y += kLine;
    const std::uint32_t fields[6] = {kPeepHappiness, kPeepEnergy,   kPeepHunger,
                                     kPeepThirst,    kPeepBathroom, kPeepNausea};
    for (std::uint32_t p : shown) {
        paint.Text(x, y, Format("#%-5d", image.Get<std::uint16_t>(p + kPeepNumber)));
        for (int i = 0; i < 6; ++i) {
            // The needs stand 38 pixels apart from x + 52: the sixth is at 242, and the cash
            // follows one step on, at 280.
            paint.Value(x + 52 + 38 * i, y, Format("%3d", image.Get<std::uint8_t>(p + fields[i])),
                        v.marks.Changed(p + fields[i], 1));
        }
        paint.Value(x + 280, y, Money(image.Get<std::uint32_t>(p + kPeepCash)),
                    v.marks.Changed(p + kPeepCash, 4));
        y += kLine;
    }
    return y;
}

}  // namespace

int DrawPeeps(CPainter& paint, const View& v, int x, int y) {
    paint.Heading(x, y, "Guests and staff");
    y += kLine + 2;
    std::vector<std::uint32_t> shown;
    const Totals t = CountPeople(v.image, shown);
    y = DrawTotals(paint, v, t, x, y);
    return DrawGuestRows(paint, v, shown, x, y + 4);
}

}  // namespace sim
