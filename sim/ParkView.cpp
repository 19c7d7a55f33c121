/*
 * Paints one frame of the park from the raw bytes in the game memory: a news strip across the top,
 * then three columns with the park values, the people and the map, then the ride table and the
 * show texts. DrawPark fills the background, selects the font and passes one CPainter to the
 * section functions in turn. The sections below the news strip take their top left corner and
 * return the y below their last line. Only the ride table's result is used, because the number of
 * rides decides where the shows begin. The image is only read, and nothing is kept between frames.
 */
#include "sim/ParkView.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sim/GameLayout.h"
#include "sim/Guests.h"

namespace sim {

namespace {

constexpr int kLine = 15;

// Declared apart from its definition to carry the format attribute, with which the compiler checks
// the arguments against the format string. A std::string argument must therefore be passed as
// c_str().
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // vsnprintf cuts longer results at 511 characters and still ends them with a zero byte. Text
    // of unknown length, such as the list of campaigns, is therefore joined as std::string and
    // only its parts go through here.
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// Money is kept in tenths of a dollar.
std::string Money(long long tenths) {
    // The sign is taken off first, so that the division and the remainder work on a positive
    // number and the minus ends up before the dollar sign. For example, -12345 becomes
    // "-$1,234.50".
    const bool negative = tenths < 0;
    if (negative) tenths = -tenths;
    const std::string digits = std::to_string(tenths / 10);
    std::string dollars;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three. In
        // "1234" that holds at i = 1, where three are left; the test for i > 0 keeps "123" from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) dollars += ',';
        dollars += digits[i];
    }
    // The last digit of the amount counts ten-cent steps, so the fixed 0 after it completes the
    // cents: 5 tenths print as "$0.50".
    return Format("%s$%s.%d0", negative ? "-" : "", dollars.c_str(), static_cast<int>(tenths % 10));
}

// The game year has eight months, and the index into this table is taken modulo 8, so every date
// finds a name.
const char* const kMonths[8] = {"March", "April",  "May",       "June",
                                "July",  "August", "September", "October"};
const char* const kSkies[6] = {"Sunny",      "Partly cloudy", "Cloudy",
                               "Light rain", "Rain",          "Thunderstorm"};
// Indexed by the campaign's offset from kCampaigns. The array takes its size from kCampaignCount,
// so a larger count without new names would leave null pointers at the end.
const char* const kCampaignNames[kCampaignCount] = {"Free entry vouchers", "Free ride vouchers",
                                                    "Half-price entry",    "Free food vouchers",
                                                    "Park advertising",    "Ride advertising"};
const char* const kInspections[8] = {"10 min", "15 min", "20 min",  "30 min",
                                     "45 min", "1 hour", "2 hours", "never"};

// A name's position in the table is the mode value stored in the ride, so a name inserted in the
// middle would shift all those after it. Values past the end, from 37 on, are printed as a number,
// such as "mode 37".
std::string ModeName(int mode) {
    static const char* const kNames[] = {"Normal",
                                         "Continuous circuit",
                                         "Reverse launch",
                                         "Powered launch",
                                         "Shuttle",
                                         "Boat hire",
                                         "Upward launch",
                                         "Rotating lift",
                                         "Station to station",
                                         "Single ride",
                                         "Unlimited rides",
                                         "Maze",
                                         "Race",
                                         "Bumper cars",
                                         "Swing",
                                         "Shop stall",
                                         "Rotation",
                                         "Forward rotation mode",
                                         "Backward rotation mode",
                                         "Film 1",
                                         "3D film 1",
                                         "Space rings",
                                         "Beginners",
                                         "LIM launch",
                                         "Film 2",
                                         "3D film 2",
                                         "3D film 3",
                                         "Intense",
                                         "Berserk",
                                         "Haunted house",
                                         "Circus show",
                                         "Downward launch",
                                         "Crooked house",
                                         "Freefall drop",
                                         "Block sectioned",
                                         "Powered launch 2",
                                         "Powered block sectioned"};
    if (mode >= 0 && mode < static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) {
        return kNames[mode];
    }
    return Format("mode %d", mode);
}

// Wraps the device context for one frame. Between calls the text colour is the ink and the font is
// the one DrawPark selected, so a section can draw in another colour or in bold without affecting
// what is drawn after it.
class CPainter {
public:
    CPainter(HDC dc, COLORREF ink) : m_dc(dc), m_ink(ink) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ink);
    }
    void Text(int x, int y, const std::string& text, COLORREF colour) {
        SetTextColor(m_dc, colour);
        TextOutA(m_dc, x, y, text.c_str(), static_cast<int>(text.size()));
        SetTextColor(m_dc, m_ink);
    }
    void Text(int x, int y, const std::string& text) { Text(x, y, text, m_ink); }
    void Heading(int x, int y, const char* text) {
        // The previous font must go back in, both for the plain text that follows and because the
        // destructor deletes the bold font, which must not be selected in a device context at that
        // time.
        HGDIOBJ old = SelectObject(m_dc, Bold());
        Text(x, y, text);
        SelectObject(m_dc, old);
    }
    void Box(int x, int y, int w, int h, COLORREF colour) {
        // FillRect leaves out the right and bottom edges, so exactly w by h pixels are filled and
        // neighbouring map cells touch without overlapping.
        RECT rect = {x, y, x + w, y + h};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(m_dc, &rect, brush);
        DeleteObject(brush);
    }
    ~CPainter() {
        if (m_hBold) DeleteObject(m_hBold);
    }

private:
    // The font is created at the first heading and reused for the later ones of the same frame. A
    // painter that draws no heading creates none, hence the null test in the destructor.
    HFONT Bold() {
        if (!m_hBold) {
            m_hBold =
                CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        }
        return m_hBold;
    }
    HDC m_dc;
    COLORREF m_ink;
    HFONT m_hBold = nullptr;
};

// The current news item: the colour byte, then the text, in which a colour code changes the
// colour from there on and the line separator starts a new line.
void DrawNews(CPainter& paint, const CGameImage& image, int width) {
    // The current item is the first of a row of items of kNewsItemSize bytes each; the ones behind
    // it are the queue. A kind of zero marks an empty item, and when the first is empty the strip
    // ends there, without the queue count.
    const std::uint32_t item = image.Base() + kNews;
    paint.Box(0, 0, width, 52, RGB(24, 28, 48));
    if (image.Get<std::uint8_t>(item + kNewsKind) == 0) {
        paint.Text(12, 8, "(no news)", RGB(150, 150, 170));
        return;
    }
    // Looks a colour code up in kTextColours. An unknown code keeps the colour passed in, which is
    // white for the item's own colour byte and the running colour for codes inside the text.
    auto colourOf = [](std::uint8_t code, COLORREF current) {
        for (const TextColour& colour : kTextColours) {
            if (colour.code == code) return static_cast<COLORREF>(colour.rgb);
        }
        return current;
    };
    COLORREF colour = colourOf(image.Get<std::uint8_t>(item + kNewsColour), RGB(255, 255, 255));
    int line = 0;
    std::string run;
    int x = 12;
    // Draws the characters gathered so far in the colour that held for them, so it has to run
    // before the colour or the line changes and once more after the loop. The next run starts 7
    // pixels further per character, an estimate rather than a measured width: after "Hello" at x =
    // 12 it starts at 47.
    auto flush = [&]() {
        paint.Text(x, 8 + 18 * line, run, colour);
        x += static_cast<int>(run.size()) * 7;
        run.clear();
    };
    // The text ends at its zero byte, or at the end of the item.
    const std::uint32_t end = item + kNewsItemSize;
    for (std::uint32_t at = item + kNewsText; at < end; ++at) {
        const std::uint8_t c = image.Get<std::uint8_t>(at);
        if (c == 0) break;
        if (c == kLineBreak) {
            flush();
            ++line;
            x = 12;
        } else if (c >= 0x8E && c <= 0x9C) {
            flush();
            colour = colourOf(c, colour);
        } else {
            run += static_cast<char>(c);
        }
    }
    flush();
    int queued = 0;
    // Counts the used items behind the current one wherever they lie, since an empty item in
    // between does not end the loop.
    for (int i = 1; i < kNewsItems; ++i) {
        if (image.Get<std::uint8_t>(item + kNewsItemSize * i + kNewsKind) != 0) ++queued;
    }
    paint.Text(width - 150, 34, Format("%d more in the queue", queued), RGB(150, 150, 170));
}

int DrawParkValues(CPainter& paint, const CGameImage& image, int x, int y) {
    auto rel8 = [&](std::uint32_t at) { return image.Rel<std::uint8_t>(at); };
    auto rel16 = [&](std::uint32_t at) { return image.Rel<std::uint16_t>(at); };
    auto rel32 = [&](std::uint32_t at) { return image.Rel<std::uint32_t>(at); };
    paint.Heading(x, y, "Park");
    y += kLine + 2;
    // The date counts eighths of a month, with 8 months and so 64 steps to a year. Date 77 gives
    // 77 / 8 = 9, and 9 % 8 = 1 is April; 77 / 64 + 1 makes it Year 2.
    const int date = rel16(kDate);
    const int time = rel16(kTime);
    // The 16-bit time covers one whole day: 0x8000 gives 32768 * 1440 / 65536 = 720 minutes, or
    // 12:00. The product stays below 95 million, so it fits an int.
    const int minutes = time * 24 * 60 / 65536;
    paint.Text(x, y,
               Format("%s, Year %d   %02d:%02d", kMonths[(date / 8) % 8], date / 64 + 1,
                      minutes / 60, minutes % 60));
    paint.Text(x + 190, y, Format("date %d, time 0x%04X", date, time));
    y += kLine;
    // The bytes come straight from memory and may hold anything. They are read unsigned, so
    // testing the upper bound is enough to keep the lookup inside the table.
    auto sky = [](int value) { return value < 6 ? kSkies[value] : "Unknown sky"; };
    const int gloom = rel8(kWeather + 6);
    paint.Text(x, y,
               Format("Weather: %s, %d C%s%s", sky(rel8(kWeather)), rel8(kWeather + 2),
                      rel8(kWeather + 4) == 2 ? ", lightning" : "",
                      gloom == 2 ? ", dark" : (gloom == 1 ? ", dull" : "")));
    y += kLine;
    paint.Text(x, y, Format("  coming: %s, %d C", sky(rel8(kWeather + 1)), rel8(kWeather + 3)));
    y += kLine;
    std::string pairs = "  pairs";
    // Each pair holds the present value in its first byte and the coming one in its second. The
    // two lines above spell out the sky and temperature pairs, and this one shows all pairs as
    // plain numbers.
    for (int pair = 0; pair < kWeatherPairs; ++pair) {
        pairs += Format(" %d/%d", rel8(kWeather + 2 * pair), rel8(kWeather + 2 * pair + 1));
    }
    // kWeatherHook, like kLandToolSize further down, is passed to Get as a full address, whereas
    // the values read through Rel are given as offsets into the data area.
    paint.Text(x, y, pairs + Format("   hook 0x%08X", image.Get<std::uint32_t>(kWeatherHook)));
    y += kLine;

    // Cash as the game's code reads it: the instruction at the cash site decides.
    const std::uint32_t site = image.Layout().cashCode;
    const std::uint8_t* code = reinterpret_cast<const std::uint8_t*>(site);
    const long long cash = rel32(kCash);
    // All 12 bytes must match the build's own cash code before the stored cash is shown as what
    // the game sees.
    if (std::memcmp(code, image.CashCode(), 12) == 0) {
        paint.Text(x, y, "Cash: " + Money(cash));
    } else if (code[0] == 0xB8) {
        std::uint32_t loaded;
        std::memcpy(&loaded, code + 1, 4);
        paint.Text(x, y, "Cash: " + Money(loaded), RGB(0, 120, 0));
        paint.Text(x + 160, y, "(code patched; held " + Money(cash) + ")");
    } else {
        paint.Text(x, y, "Cash: ??? (the cash code is damaged)", RGB(200, 0, 0));
    }
    y += kLine;
    paint.Text(x, y,
               Format("Loan %s at %d%% a year", Money(rel32(kLoan)).c_str(), rel8(kInterestRate)));
    y += kLine;
    paint.Text(x, y, Format("Park rating: %d", rel16(kParkRating)));
    y += kLine;
    const int fault = rel8(kParkFault);
    paint.Text(x, y, Format("Park %s", rel8(kParkOpen) != 0 ? "OPEN" : "CLOSED"),
               rel8(kParkOpen) != 0 ? RGB(0, 130, 0) : RGB(200, 0, 0));
    paint.Text(x + 110, y, fault != 0 ? Format("entrance jammed (%d)", fault) : "entrance clear");
    y += kLine;
    paint.Text(x, y, "Entry fee: " + Money(rel16(kEntryFee)));
    y += kLine;
    std::string campaigns;
    // A campaign whose count is zero is not running and is left out. The comma is added only once
    // something is in the list, so none leads or trails.
    for (int i = 0; i < kCampaignCount; ++i) {
        const int left = rel8(kCampaigns + i);
        if (left == 0) continue;
        if (!campaigns.empty()) campaigns += ", ";
        campaigns += Format("%s (%d)", kCampaignNames[i], left);
    }
    paint.Text(x, y, "Campaigns: " + (campaigns.empty() ? std::string("none") : campaigns));
    y += kLine;
    paint.Text(x, y, Format("Tram: %d guests to come", rel8(kTram)));
    y += kLine;
    paint.Text(x, y,
               Format("Accidents %d, park age %d months, scenario %d", rel16(kAccidents),
                      rel16(kParkAge), rel16(kScenarioState)));
    y += kLine;
    paint.Text(x, y, Format("Land tool size: %d", image.Get<std::uint8_t>(kLandToolSize)));
    return y + kLine;
}

// Type 0 and the types from 16 up, except 20, count as guests. DrawPeeps takes 1 to 11 as staff
// before it asks, which leaves 12 to 15 and 20 as visitors who are neither.
bool IsGuestType(std::uint8_t type) { return type == 0 || (type >= 16 && type != 20); }

// Makes one pass over the linked list of sprites, adding up totals and noting the first ten
// guests, and draws only afterwards. The summary lines stand above the guest table but need the
// whole list to have been read.
int DrawPeeps(CPainter& paint, const CGameImage& image, int x, int y) {
    paint.Heading(x, y, "Guests and staff");
    y += kLine + 2;
    struct Totals {
        int guests = 0, staff = 0, others = 0, things = 0;
        // The sums are 64 bits wide because each guest's cash is a full 32-bit value, and a few
        // large ones would overflow a narrower total.
        long long happiness = 0, energy = 0, hunger = 0, thirst = 0, bathroom = 0, nausea = 0,
                  cash = 0;
        int maps = 0, balloons = 0, leaving = 0, rioting = 0, burning = 0, macho = 0;
        int activity[10] = {};
        int staffOf[12] = {};
    } t;
    std::vector<std::uint32_t> shown;
    std::uint16_t index = image.Rel<std::uint16_t>(kPeepListHead);
    // The walk ends at the end marker or at an index outside the slots. The limit of 10000 visits
    // ends it as well when damaged links form a ring, which would otherwise hang the paint.
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = image.Base() + kPeeps + kPeepSize * index;
        auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(p + field); };
        // The link is followed before the sprite is examined, because the branches below leave
        // with continue and would otherwise visit the same slot again.
        index = image.Get<std::uint16_t>(p + kPeepNext);
        if (b(kPeepKind) != 1) {
            ++t.things;
            continue;
        }
        const std::uint8_t type = b(kPeepType);
        if (type >= 1 && type <= 11) {
            ++t.staff;
            ++t.staffOf[type];
            continue;
        }
        if (!IsGuestType(type)) {
            ++t.others;
            continue;
        }
        ++t.guests;
        t.happiness += b(kPeepHappiness);
        t.energy += b(kPeepEnergy);
        t.hunger += b(kPeepHunger);
        t.thirst += b(kPeepThirst);
        t.bathroom += b(kPeepBathroom);
        t.nausea += b(kPeepNausea);
        t.cash += image.Get<std::uint32_t>(p + kPeepCash);
        // The comparison turns the flag into 0 or 1; adding the masked bits themselves would count
        // a map as the value of its bit.
        t.maps += (b(kPeepItems) & kItemMap) != 0;
        t.balloons += (b(kPeepItems) & kItemBalloon) != 0;
        t.leaving += b(kPeepGoHome) != 0;
        t.rioting += b(kPeepRiot) != 0;
        t.burning += b(kPeepBurning) != 0;
        t.macho += b(kPeepBravery) == 0xF0;
        // The activity is a byte from memory, so values of 10 and above are left out to stay
        // inside the array. Only four of the ten tallies are printed, so they need not add up to
        // the number of guests.
        if (b(kPeepActivity) < 10) ++t.activity[b(kPeepActivity)];
        if (shown.size() < 10) shown.push_back(p);
    }
    // With no guests the sums are zero and the averages come out as 0 instead of dividing by zero.
    // The divisions drop the fraction: three guests with 302 happiness in all average 100.
    const int n = std::max(t.guests, 1);
    paint.Text(x, y, Format("%d guests, %d staff", t.guests, t.staff));
    y += kLine;
    paint.Text(x, y,
               Format("  %d handymen, %d mechanics, %d guards, %d entertainers", t.staffOf[1],
                      t.staffOf[2], t.staffOf[3], t.staffOf[4]));
    y += kLine;
    paint.Text(x, y,
               Format("%d visitors neither guest nor staff, %d other sprites", t.others, t.things));
    y += kLine;
    paint.Text(x, y, StaffEnergySummary(image));
    y += kLine;
    paint.Text(x, y,
               Format("Average: happy %lld, energy %lld, hunger %lld, thirst %lld", t.happiness / n,
                      t.energy / n, t.hunger / n, t.thirst / n));
    y += kLine;
    paint.Text(x, y,
               Format("  bathroom %lld, nausea %lld, cash %s", t.bathroom / n, t.nausea / n,
                      Money(t.cash / n).c_str()));
    y += kLine;
    paint.Text(x, y,
               Format("Walking %d, riding %d, queuing %d, at stalls %d", t.activity[0],
                      t.activity[2], t.activity[6], t.activity[8]));
    y += kLine;
    paint.Text(x, y,
               Format("Maps %d, balloons %d, macho %d, going home %d", t.maps, t.balloons, t.macho,
                      t.leaving));
    y += kLine;
    const bool trouble = t.rioting + t.burning > 0;
    paint.Text(x, y, Format("Rioting %d, on fire %d", t.rioting, t.burning),
               trouble ? RGB(200, 0, 0) : RGB(90, 90, 90));
    y += kLine + 4;
    paint.Text(x, y, "Guest   happy energy hunger thirst  bath  sick   cash");
    y += kLine;
    for (std::uint32_t p : shown) {
        auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(p + field); };
        paint.Text(x, y, Format("#%-5d", image.Get<std::uint16_t>(p + kPeepNumber)));
        const int values[6] = {b(kPeepHappiness), b(kPeepEnergy),   b(kPeepHunger),
                               b(kPeepThirst),    b(kPeepBathroom), b(kPeepNausea)};
        // Each value has its own x, 38 pixels apart, because the GUI font is proportional and
        // padding with spaces would not line up the columns. The sixth value lies at x + 242,
        // which leaves room for the cash at x + 280.
        for (int i = 0; i < 6; ++i) paint.Text(x + 52 + 38 * i, y, Format("%3d", values[i]));
        paint.Text(x + 280, y, Money(image.Get<std::uint32_t>(p + kPeepCash)));
        y += kLine;
    }
    return y;
}

// Picks one colour for a tile from all its elements. Each kind has a level, and the highest level
// wins whatever the order of the elements: an entrance shows over track, track over a path, a path
// over scenery and scenery over land. Between equals the first one stays. A tile with nothing
// recognised keeps the default green.
COLORREF TileColour(const std::vector<std::array<std::uint8_t, 8>>& tile) {
    COLORREF colour = RGB(90, 160, 60);
    int priority = 0;
    auto take = [&](int level, COLORREF c) {
        if (level > priority) {
            priority = level;
            colour = c;
        }
    };
    for (const auto& e : tile) {
        const std::uint8_t type = e[0];
        // Elements taken off the map stay in the store with this special height, so they must not
        // colour the tile.
        if (e[2] == kRemovedHeight) continue;
        if (type <= 1) {
            // Longer grass makes owned land darker, from RGB(110, 190, 70) at length 0 to RGB(62,
            // 130, 70) at 6. The cap keeps larger bytes from driving the colour parts below zero.
            const int grass = std::min<int>(e[6], 6);
            take(1,
                 (e[7] & kOwned) ? RGB(110 - grass * 8, 190 - grass * 10, 70) : RGB(120, 120, 80));
        } else if ((type & 0x3C) == kTypeSmallScenery) {
            const bool flower = e[4] >= 65 && e[4] <= 77 ? true : (e[4] >= 172 && e[4] <= 202);
            take(2,
                 flower ? (e[5] > 3 ? RGB(150, 110, 60) : RGB(230, 110, 170)) : RGB(30, 100, 40));
        } else if ((type & 0x3C) == kTypeLargeScenery) {
            take(3, RGB(200, 200, 200));
        } else if (type >= kTypePath && type <= kTypePath + 3) {
            take(4, (e[4] & kPathRoad) ? RGB(70, 70, 70) : RGB(170, 160, 150));
        } else if ((type & 0x1C) == kTypeTrack) {
            take(5, (e[1] & kFlagIndestructible) ? RGB(120, 0, 160) : RGB(200, 50, 40));
        } else if ((type & 0x1C) == kTypeEntrance) {
            take(6, e[4] == 0 ? RGB(40, 90, 220)
                              : (e[4] == 1 ? RGB(240, 140, 20) : RGB(240, 220, 40)));
        }
    }
    return colour;
}

// Reads the map store once from front to back, counting elements for the lines below the map and
// painting each tile as soon as its last element is reached.
int DrawMap(CPainter& paint, const CGameImage& image, int x, int y) {
    paint.Heading(x, y, "Map");
    y += kLine + 2;
    // A map size of zero would divide by zero here and in the tile position, hence the lower
    // bound. With at most 64 tiles a side the cells are at least 4 pixels wide and the map never
    // exceeds 256 pixels: size 50 gives cells of 5 and a map of 250.
    const int size = std::clamp<int>(image.Rel<std::uint16_t>(kMapSize), 1, 64);
    const int cell = std::max(2, 256 / size);
    struct Counts {
        int elements = 0, tiles = 0, surfaces = 0, owned = 0, boundary = 0, grass = 0;
        int paths = 0, roads = 0, bins = 0, fullBins = 0, track = 0, hardTrack = 0;
        int scenery = 0, flowers = 0, wilted = 0, large = 0, entrances = 0, exits = 0;
        int removed = 0;
    } c;
    std::vector<std::array<std::uint8_t, 8>> tile;
    const std::uint32_t store = image.Base() + kMapStore;
    for (std::uint32_t slot = 0; slot < kMapSlots; ++slot) {
        std::array<std::uint8_t, 8> e;
        std::memcpy(e.data(), reinterpret_cast<const void*>(store + 8 * slot), 8);
        // The element is viewed as two words just to test all eight bytes for zero at once.
        // Everything behind the end marker is ignored.
        std::uint32_t words[2];
        std::memcpy(words, e.data(), 8);
        if (words[0] == 0 && words[1] == 0) break;  // the end marker
        ++c.elements;
        const std::uint8_t type = e[0];
        // A removed element is counted here and also under its kind below, so the track and
        // scenery totals include removed pieces.
        if (e[2] == kRemovedHeight) ++c.removed;
        if (type <= 1) {
            ++c.surfaces;
            c.owned += (e[7] & kOwned) != 0;
            c.boundary += (e[7] & 0x0F) != 0;
            c.grass += e[6];
        } else if (type >= kTypePath && type <= kTypePath + 3) {
            ++c.paths;
            c.roads += (e[4] & kPathRoad) != 0;
            if (e[5] == kPathItemBin) {
                ++c.bins;
                c.fullBins += e[7] >= kBinFull && e[7] <= kBinFull + 3;
            }
        } else if ((type & 0x3C) == kTypeSmallScenery) {
            ++c.scenery;
            const bool flower = (e[4] >= 65 && e[4] <= 77) || (e[4] >= 172 && e[4] <= 178) ||
                                e[4] == 201 || e[4] == 202;
            c.flowers += flower;
            c.wilted += flower && e[5] > 3;
        } else if ((type & 0x3C) == kTypeLargeScenery) {
            ++c.large;
        } else if ((type & 0x1C) == kTypeTrack) {
            ++c.track;
            c.hardTrack += (e[1] & kFlagIndestructible) != 0;
        } else if ((type & 0x1C) == kTypeEntrance) {
            c.entrances += e[4] == 0;
            c.exits += e[4] == 1;
        }
        tile.push_back(e);
        // Tiles have no coordinates of their own: they follow one another row by row, and a flag
        // on the last element closes each one. On a map of size 50 the tile with index 123 lands
        // in column 23 of row 2. Tiles beyond the last row are counted but not painted.
        if (e[1] & kFlagLastOfTile) {
            const int tx = c.tiles % size, ty = c.tiles / size;
            if (ty < size) paint.Box(x + tx * cell, y + ty * cell, cell, cell, TileColour(tile));
            ++c.tiles;
            tile.clear();
        }
    }
    y += size * cell + 6;
    paint.Text(x, y, Format("%d elements on %d tiles (%dx%d)", c.elements, c.tiles, size, size));
    y += kLine;
    paint.Text(x, y,
               Format("Land %d/%d owned, %d by the boundary", c.owned, c.surfaces, c.boundary));
    y += kLine;
    // The cast keeps the fraction that an integer division would lose, and a map without surfaces
    // prints 0.0 instead of dividing by zero.
    paint.Text(x, y,
               Format("Grass length %.1f on average",
                      c.surfaces ? static_cast<double>(c.grass) / c.surfaces : 0.0));
    y += kLine;
    paint.Text(
        x, y,
        Format("Paths %d (roads %d), bins %d (full %d)", c.paths, c.roads, c.bins, c.fullBins));
    y += kLine;
    paint.Text(x, y,
               Format("Track %d (indestructible %d), removed %d", c.track, c.hardTrack, c.removed));
    y += kLine;
    paint.Text(x, y,
               Format("Scenery %d, flowers %d (wilted %d), large %d", c.scenery, c.flowers,
                      c.wilted, c.large));
    y += kLine;
    paint.Text(x, y, Format("Ride entrances %d, exits %d", c.entrances, c.exits));
    return y + kLine;
}

// Draws one row per used ride slot and skips the empty ones, so the rows close up and the returned
// y depends on how many rides there are.
int DrawRides(CPainter& paint, const CGameImage& image, int x, int y) {
    paint.Heading(x, y, "Rides");
    y += kLine + 2;
    const int columns[] = {0,   130, 260, 305, 350, 392, 430, 468,
                           525, 570, 615, 660, 700, 740, 800, 850};
    const char* const headings[] = {"Name", "Mode",  "Status", "Trains", "Speed", "Lift",
                                    "Circ.", "Price", "Exc.",   "Int.",   "Naus.", "Age",
                                    "Rel.", "Inspect", "Queue", "Crash"};
    // The number of columns comes from the x positions. The headings and the cells of each row are
    // indexed by the same i, so a new column needs an entry at the same place in all three lists.
    constexpr int kColumns = static_cast<int>(sizeof(columns) / sizeof(columns[0]));
    for (int i = 0; i < kColumns; ++i) paint.Text(x + columns[i], y, headings[i]);
    y += kLine;
    const int today = image.Rel<std::uint16_t>(kDate);
    for (int slot = 0; slot < kRideSlots; ++slot) {
        const std::uint32_t r = image.Base() + kRides + kRideSize * slot;
        auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(r + field); };
        auto w = [&](std::uint32_t field) { return image.Get<std::uint16_t>(r + field); };
        if (b(kRideType) == kNoRide) continue;
        // The ride stores an index into a table of names of fixed size, not the text itself.
        const std::uint32_t name = image.Base() + kRideNames + kRideNameSize * w(kRideName);
        // Ratings are kept in hundredths, and the two-digit padding matters: 605 must read 6.05,
        // not 6.5.
        auto rating = [](int hundredths) {
            return Format("%d.%02d", hundredths / 100, hundredths % 100);
        };
        const std::string cells[] = {
            image.GetText(name, kRideNameSize),
            ModeName(b(kRideMode)),
            b(kRideStatus) != 0 ? "open" : "closed",
            Format("%dx%d", b(kRideTrains), b(kRideCars)),
            Format("%d", b(kRideSpeed)),
            Format("%d", b(kRideLiftSpeed)),
            Format("%d", b(kRideCircuits)),
            Money(w(kRidePrice)),
            rating(w(kRideExcitement)),
            rating(w(kRideIntensity)),
            rating(w(kRideNausea)),
            Format("%d", static_cast<std::int16_t>(today - w(kRideBuilt)) / 8),
            Format("%d%%", b(kRideReliability)),
            b(kRideInspection) < 8 ? kInspections[b(kRideInspection)] : "?",
            Format("%u", image.Get<std::uint32_t>(r + kRideQueue)),
            Format("%d", b(kRideCrashes)),
        };
        for (int i = 0; i < kColumns; ++i) {
            paint.Text(x + columns[i], y, cells[i],
                       i == 2 && b(kRideStatus) == 0 ? RGB(200, 0, 0) : RGB(20, 20, 20));
        }
        y += kLine;
    }
    return y;
}

int DrawShows(CPainter& paint, const CGameImage& image, int x, int y) {
    paint.Heading(x, y, "Shows and films");
    y += kLine + 2;
    for (int i = 0; i < kShowTextCount; ++i) {
        const int column = i % 4, row = i / 4;
        paint.Text(x + 230 * column, y + kLine * row,
                   Format("\"%s\"", image.GetText(image.ShowText(i), 40).c_str()));
    }
    return y + 2 * kLine;
}

}  // namespace

// Draws over the whole area, so the caller need not clear it first. The background follows the
// darkness byte of the weather: bluish from 2 up, grey at 1 and cream at 0.
void DrawPark(HDC dc, const RECT& area, const CGameImage& image, bool holdingStill) {
    const int gloom = image.Rel<std::uint8_t>(kWeather + 6);
    const COLORREF ground =
        gloom >= 2 ? RGB(150, 160, 200) : (gloom == 1 ? RGB(215, 215, 220) : RGB(246, 242, 228));
    HBRUSH brush = CreateSolidBrush(ground);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    // A stock font is shared and must not be deleted. The caller's own font is put back at the
    // end, before the painter goes out of scope.
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    CPainter paint(dc, RGB(20, 20, 20));
    const int width = area.right - area.left;
    DrawNews(paint, image, width);
    paint.Text(
        12, 58,
        Format("SimPark, %s build%s", image.Layout().name, holdingStill ? ", holding still" : ""),
        RGB(110, 110, 110));
    // The ride table starts at a fixed 472, so the three columns must end above it. The map column
    // comes closest: 80, plus 17 for the heading, 262 for the largest map with its gap and seven
    // lines of 15 make 464. A further line there would run into the table.
    const int top = 80;
    DrawParkValues(paint, image, 12, top);
    DrawPeeps(paint, image, 360, top);
    // The 272 pixels hold the map at its widest, 256, and a margin of 16.
    DrawMap(paint, image, width - 272, top);
    int y = DrawRides(paint, image, 12, 472);
    DrawShows(paint, image, 12, y + 8);
    SelectObject(dc, oldFont);
}

}  // namespace sim
