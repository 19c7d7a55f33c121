#include "sim/ParkView.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sim/Busy.h"
#include "sim/GameLayout.h"
#include "sim/Guests.h"
#include "sim/MapBuild.h"

namespace sim {

namespace {

constexpr int kLine = 15;
constexpr COLORREF kHighlight = RGB(255, 222, 100);
constexpr COLORREF kSecondaryInk = RGB(75, 75, 85);
constexpr COLORREF kDetailsInk = RGB(60, 70, 120);

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// Money is kept in tenths of a dollar.
std::string Money(long long tenths) {
    const bool negative = tenths < 0;
    if (negative) tenths = -tenths;
    const std::string digits = std::to_string(tenths / 10);
    std::string dollars;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) dollars += ',';
        dollars += digits[i];
    }
    return Format("%s$%s.%d0", negative ? "-" : "", dollars.c_str(), static_cast<int>(tenths % 10));
}

const char* const kMonths[8] = {"March", "April",  "May",       "June",
                                "July",  "August", "September", "October"};
const char* const kSkies[6] = {"Sunny",      "Partly cloudy", "Cloudy",
                               "Light rain", "Rain",          "Thunderstorm"};
const char* const kCampaignNames[kCampaignCount] = {"Free entry vouchers", "Free ride vouchers",
                                                    "Half-price entry",    "Free food vouchers",
                                                    "Park advertising",    "Ride advertising"};
const char* const kInspections[8] = {"10 min", "15 min", "20 min",  "30 min",
                                     "45 min", "1 hour", "2 hours", "never"};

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
    // A game value; one that changed lately from outside stands on a highlight.
    void Value(int x, int y, const std::string& text, bool changed, COLORREF colour) {
        if (changed) {
            SIZE extent = {};
            GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &extent);
            Box(x - 3, y - 1, extent.cx + 6, extent.cy + 2, kHighlight);
        }
        Text(x, y, text, colour);
    }
    void Value(int x, int y, const std::string& text, bool changed) {
        Value(x, y, text, changed, m_ink);
    }
    // Raw words for the curious, shown with --details.
    void Details(int x, int y, const std::string& text) { Text(x, y, text, kDetailsInk); }
    void Heading(int x, int y, const char* text) {
        HGDIOBJ old = SelectObject(m_dc, Bold());
        Text(x, y, text);
        SelectObject(m_dc, old);
    }
    void Box(int x, int y, int w, int h, COLORREF colour) {
        RECT rect = {x, y, x + w, y + h};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(m_dc, &rect, brush);
        DeleteObject(brush);
    }
    ~CPainter() {
        if (m_hBold) DeleteObject(m_hBold);
    }

private:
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
    const std::uint32_t item = image.Base() + kNews;
    paint.Box(0, 0, width, 52, RGB(24, 28, 48));
    if (image.Get<std::uint8_t>(item + kNewsKind) == 0) {
        paint.Text(12, 8, "(no news)", RGB(150, 150, 170));
        return;
    }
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
    for (int i = 1; i < kNewsItems; ++i) {
        if (image.Get<std::uint8_t>(item + kNewsItemSize * i + kNewsKind) != 0) ++queued;
    }
    paint.Text(width - 150, 34, Format("%d more in the queue", queued), RGB(150, 150, 170));
}

// What the view draws with: the image, what changed lately, and whether to show raw words.
struct View {
    const CGameImage& image;
    const CChangeMarks& marks;
    bool details;

    std::uint32_t At(std::uint32_t offset) const { return image.Base() + offset; }
    bool Changed(std::uint32_t offset, std::uint32_t length) const {
        return marks.Changed(At(offset), length);
    }
};

std::string Hexes(const std::uint8_t* bytes, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Format(i ? " %02X" : "%02X", bytes[i]);
    return text;
}

int DrawParkValues(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    auto rel8 = [&](std::uint32_t at) { return image.Rel<std::uint8_t>(at); };
    auto rel16 = [&](std::uint32_t at) { return image.Rel<std::uint16_t>(at); };
    auto rel32 = [&](std::uint32_t at) { return image.Rel<std::uint32_t>(at); };
    paint.Heading(x, y, "Park");
    y += kLine + 2;
    const int date = rel16(kDate);
    const int time = rel16(kTime);
    const int minutes = time * 24 * 60 / 65536;
    paint.Value(x, y,
                Format("%s, Year %d   %02d:%02d", kMonths[(date / 8) % 8], date / 64 + 1,
                       minutes / 60, minutes % 60),
                v.Changed(kDate, 2));
    y += kLine;
    auto sky = [](int value) { return value < 6 ? kSkies[value] : "Unknown sky"; };
    const int gloom = rel8(kWeather + 6);
    // The five pairs: the value now, then the value to come.
    auto weatherNow = v.marks.ChangedField(v.At(kWeather), 2, kWeatherPairs, 0, 1);
    auto weatherToCome = v.marks.ChangedField(v.At(kWeather), 2, kWeatherPairs, 1, 1);
    paint.Value(x, y,
                Format("Weather: %s, %d C%s%s", sky(rel8(kWeather)), rel8(kWeather + 2),
                       rel8(kWeather + 4) == 2 ? ", lightning" : "",
                       gloom == 2 ? ", dark" : (gloom == 1 ? ", dull" : "")),
                weatherNow);
    y += kLine;
    paint.Value(x, y, Format("  coming: %s, %d C", sky(rel8(kWeather + 1)), rel8(kWeather + 3)),
                weatherToCome);
    y += kLine;

    // Cash as the game's code reads it: the instruction at the cash site decides.
    const std::uint32_t site = image.Layout().cashCode;
    const std::uint8_t* code = reinterpret_cast<const std::uint8_t*>(site);
    const long long cash = rel32(kCash);
    const bool cashChanged = v.Changed(kCash, 4) || v.marks.Changed(site, 12);
    if (std::memcmp(code, image.CashCode(), 12) == 0) {
        paint.Value(x, y, "Cash: " + Money(cash), cashChanged);
    } else if (code[0] == 0xB8) {
        std::uint32_t loaded;
        std::memcpy(&loaded, code + 1, 4);
        paint.Value(x, y, "Cash: " + Money(loaded) + "  (frozen)", cashChanged, RGB(0, 70, 170));
    } else {
        paint.Value(x, y, "Cash: ??? (the cash code is damaged)", cashChanged, RGB(200, 0, 0));
    }
    y += kLine;
    paint.Value(x, y,
                Format("Loan %s at %d%% a year", Money(rel32(kLoan)).c_str(), rel8(kInterestRate)),
                v.Changed(kLoan, 4) || v.Changed(kInterestRate, 1));
    y += kLine;
    paint.Value(x, y, Format("Park rating: %d", rel16(kParkRating)), v.Changed(kParkRating, 2));
    y += kLine;
    const int fault = rel8(kParkFault);
    paint.Value(x, y, Format("Park %s", rel8(kParkOpen) != 0 ? "OPEN" : "CLOSED"),
                v.Changed(kParkOpen, 1), rel8(kParkOpen) != 0 ? RGB(0, 120, 0) : RGB(200, 0, 0));
    paint.Value(x + 110, y, fault != 0 ? "entrance jammed" : "entrance clear",
                v.Changed(kParkFault, 1), fault != 0 ? RGB(200, 0, 0) : kSecondaryInk);
    y += kLine;
    paint.Value(x, y, "Entry fee: " + Money(rel16(kEntryFee)), v.Changed(kEntryFee, 2));
    y += kLine;
    std::string campaigns;
    for (int i = 0; i < kCampaignCount; ++i) {
        const int left = rel8(kCampaigns + i);
        if (left == 0) continue;
        if (!campaigns.empty()) campaigns += ", ";
        campaigns += Format("%s (%d)", kCampaignNames[i], left);
    }
    paint.Value(x, y, "Campaigns: " + (campaigns.empty() ? std::string("none") : campaigns),
                v.Changed(kCampaigns, kCampaignCount));
    y += kLine;
    paint.Value(x, y, Format("Tram: %d guests to come", rel8(kTramGuests)),
                v.Changed(kTramGuests, 1));
    y += kLine;
    paint.Value(x, y,
                Format("Accidents %d, park age %d months", rel16(kAccidents), rel16(kParkAge)),
                v.Changed(kAccidents, 2) || v.Changed(kParkAge, 2));
    y += kLine;
    paint.Value(x, y, Format("Land tool size: %d", image.Get<std::uint8_t>(kLandToolSize)),
                v.marks.Changed(kLandToolSize, 1));
    y += kLine;
    if (v.details) {
        std::string pairs;
        for (int pair = 0; pair < kWeatherPairs; ++pair) {
            pairs += Format(" %d/%d", rel8(kWeather + 2 * pair), rel8(kWeather + 2 * pair + 1));
        }
        paint.Details(x, y, Format("date %d, time 0x%04X, weather%s", date, time, pairs.c_str()));
        y += kLine;
        paint.Details(x, y,
                      Format("hook 0x%08X, entrance %d, scenario %d",
                             image.Get<std::uint32_t>(kWeatherHook), fault, rel16(kScenarioState)));
        y += kLine;
        paint.Details(x, y, "cash word " + Money(cash) + ", code " + Hexes(code, 12));
        y += kLine;
    }
    return y;
}

bool IsGuestType(std::uint8_t type) { return type == 0 || (type >= 16 && type != 20); }

int DrawPeeps(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    // A field of any peep record changed lately.
    auto changed = [&](std::uint32_t field, std::uint32_t length) {
        return v.marks.ChangedField(v.At(kPeeps), kPeepSize, kPeepSlots, field, length);
    };
    paint.Heading(x, y, "Guests and staff");
    y += kLine + 2;
    struct Totals {
        int guests = 0, staff = 0, others = 0, things = 0;
        long long happiness = 0, energy = 0, hunger = 0, thirst = 0, bathroom = 0, nausea = 0,
                  cash = 0;
        int maps = 0, balloons = 0, leaving = 0, rioting = 0, burning = 0, macho = 0;
        int activity[10] = {};
        int staffOf[12] = {};
    } t;
    std::vector<std::uint32_t> shown;
    std::uint16_t index = image.Rel<std::uint16_t>(kPeepListHead);
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = image.Base() + kPeeps + kPeepSize * index;
        auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(p + field); };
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
        t.maps += (b(kPeepItems) & kItemMap) != 0;
        t.balloons += (b(kPeepItems) & kItemBalloon) != 0;
        t.leaving += b(kPeepGoHome) != 0;
        t.rioting += b(kPeepRiot) != 0;
        t.burning += b(kPeepBurning) != 0;
        t.macho += b(kPeepBravery) == 0xF0;
        if (b(kPeepActivity) < 10) ++t.activity[b(kPeepActivity)];
        if (shown.size() < 10) shown.push_back(p);
    }
    const int n = std::max(t.guests, 1);
    paint.Value(x, y, Format("%d guests, %d staff", t.guests, t.staff), changed(kPeepType, 1));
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
    y += kLine + 4;
    paint.Text(x, y, "Guest   happy energy hunger thirst  bath  sick   cash");
    y += kLine;
    for (std::uint32_t p : shown) {
        auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(p + field); };
        paint.Text(x, y, Format("#%-5d", image.Get<std::uint16_t>(p + kPeepNumber)));
        const int values[6] = {b(kPeepHappiness), b(kPeepEnergy),   b(kPeepHunger),
                               b(kPeepThirst),    b(kPeepBathroom), b(kPeepNausea)};
        const std::uint32_t fields[6] = {kPeepHappiness, kPeepEnergy,   kPeepHunger,
                                         kPeepThirst,    kPeepBathroom, kPeepNausea};
        for (int i = 0; i < 6; ++i) {
            paint.Value(x + 52 + 38 * i, y, Format("%3d", values[i]),
                        v.marks.Changed(p + fields[i], 1));
        }
        paint.Value(x + 280, y, Money(image.Get<std::uint32_t>(p + kPeepCash)),
                    v.marks.Changed(p + kPeepCash, 4));
        y += kLine;
    }
    return y;
}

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
        if (e[2] == kRemovedHeight) continue;
        if (type <= 1) {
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

int DrawMap(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    // A byte of any map element changed lately.
    auto changed = [&](std::uint32_t byte, std::uint32_t length) {
        return v.marks.ChangedField(v.At(kMapStore), kMapElementSize, kMapSlots, byte, length);
    };
    paint.Heading(x, y, "Map");
    y += kLine + 2;
    const int size = std::clamp<int>(image.Rel<std::uint16_t>(kMapSize), 1, 64);
    const int cell = std::max(2, 256 / size);
    struct Counts {
        int elements = 0, tiles = 0, surfaces = 0, owned = 0, boundary = 0, grass = 0;
        int paths = 0, roads = 0, bins = 0, fullBins = 0, track = 0, hardTrack = 0;
        int scenery = 0, flowers = 0, wilted = 0, large = 0, entrances = 0, exits = 0;
        int removed = 0, built = 0;
    } c;
    std::vector<std::array<std::uint8_t, 8>> tile;
    const std::uint32_t store = image.Base() + kMapStore;
    for (std::uint32_t slot = 0; slot < kMapSlots; ++slot) {
        std::array<std::uint8_t, 8> e;
        std::memcpy(e.data(), reinterpret_cast<const void*>(store + 8 * slot), 8);
        std::uint32_t words[2];
        std::memcpy(words, e.data(), 8);
        if (words[0] == 0 && words[1] == 0) break;  // the end marker
        ++c.elements;
        // What was built last lies past the map's tiles: counted with its kind, in no tile.
        const bool onTiles = c.tiles < size * size;
        c.built += !onTiles;
        const std::uint8_t type = e[0];
        if (e[2] == kRemovedHeight) ++c.removed;
        if (type <= 1 && onTiles) {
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
        if (!onTiles) continue;
        tile.push_back(e);
        if (e[1] & kFlagLastOfTile) {
            const int tx = c.tiles % size, ty = c.tiles / size;
            paint.Box(x + tx * cell, y + ty * cell, cell, cell, TileColour(tile));
            ++c.tiles;
            tile.clear();
        }
    }
    y += size * cell + 6;
    std::string elements =
        Format("%d elements on %d tiles (%dx%d)", c.elements, c.tiles, size, size);
    if (c.built > 0) elements += Format(", %d built", c.built);
    paint.Value(x, y, elements, changed(0, 1));
    y += kLine;
    paint.Value(x, y, Format("Land %d/%d owned, %d fenced", c.owned, c.surfaces, c.boundary),
                changed(7, 1));
    y += kLine;
    if (FirstSlotForSale(image)) {
        paint.Text(x, y, Format("  %s", kFirstSlotNote), kSecondaryInk);
        y += kLine;
    }
    paint.Value(x, y,
                Format("Grass length %.1f on average",
                       c.surfaces ? static_cast<double>(c.grass) / c.surfaces : 0.0),
                changed(6, 1));
    y += kLine;
    paint.Value(
        x, y,
        Format("Paths %d (roads %d), bins %d (full %d)", c.paths, c.roads, c.bins, c.fullBins),
        changed(4, 1) || changed(7, 1));
    y += kLine;
    paint.Value(x, y,
                Format("Track %d (indestructible %d), removed %d", c.track, c.hardTrack, c.removed),
                changed(1, 3));
    y += kLine;
    paint.Value(x, y,
                Format("Scenery %d, flowers %d (wilted %d), large %d", c.scenery, c.flowers,
                       c.wilted, c.large),
                changed(5, 1));
    y += kLine;
    paint.Value(x, y, Format("Ride entrances %d, exits %d", c.entrances, c.exits), changed(4, 1));
    return y + kLine;
}

int DrawRides(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    paint.Heading(x, y, "Rides");
    y += kLine + 2;
    const int columns[] = {0,   130, 260, 305, 350, 392, 430, 468,
                           525, 570, 615, 660, 700, 740, 800, 850};
    const char* const headings[] = {"Name",  "Mode",    "Status", "Trains", "Speed", "Lift",
                                    "Circ.", "Price",   "Exc.",   "Int.",   "Naus.", "Age",
                                    "Rel.",  "Inspect", "Queue",  "Crash"};
    constexpr int kColumns = static_cast<int>(sizeof(columns) / sizeof(columns[0]));
    for (int i = 0; i < kColumns; ++i) paint.Text(x + columns[i], y, headings[i]);
    y += kLine;
    const int today = image.Rel<std::uint16_t>(kDate);
    for (int slot = 0; slot < kRideSlots; ++slot) {
        const std::uint32_t r = image.Base() + kRides + kRideSize * slot;
        auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(r + field); };
        auto w = [&](std::uint32_t field) { return image.Get<std::uint16_t>(r + field); };
        if (b(kRideType) == kNoRide) continue;
        const std::uint32_t name = image.Base() + kRideNames + kRideNameSize * w(kRideName);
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
        // The bytes each cell shows.
        const std::uint32_t fields[kColumns][2] = {
            {kRideName, 2},        {kRideMode, 1},       {kRideStatus, 1},   {kRideTrains, 2},
            {kRideSpeed, 1},       {kRideLiftSpeed, 1},  {kRideCircuits, 1}, {kRidePrice, 2},
            {kRideExcitement, 2},  {kRideIntensity, 2},  {kRideNausea, 2},   {kRideBuilt, 2},
            {kRideReliability, 1}, {kRideInspection, 1}, {kRideQueue, 4},    {kRideCrashes, 1}};
        for (int i = 0; i < kColumns; ++i) {
            bool changed = v.marks.Changed(r + fields[i][0], fields[i][1]);
            if (i == 0) changed = changed || v.marks.Changed(name, kRideNameSize);
            paint.Value(x + columns[i], y, cells[i], changed,
                        i == 2 && b(kRideStatus) == 0 ? RGB(200, 0, 0) : RGB(20, 20, 20));
        }
        y += kLine;
    }
    return y;
}

int DrawShows(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    paint.Heading(x, y, "Shows and films");
    y += kLine + 2;
    // The game's texts carry their own quotes where they have any.
    for (int i = 0; i < kShowTextCount; ++i) {
        const int column = i % 4, row = i / 4;
        paint.Value(x + 230 * column, y + kLine * row, image.GetText(image.ShowText(i), 40),
                    v.marks.Changed(image.ShowText(i), kShowTextWidth[i]));
    }
    return y + 2 * kLine;
}

}  // namespace

void DrawPark(HDC dc, const RECT& area, const CGameImage& image, const CChangeMarks& marks,
              const ViewOptions& options) {
    // Day, dull and night grounds, all light enough for every ink on them.
    const int gloom = image.Rel<std::uint8_t>(kWeather + 6);
    const COLORREF ground =
        gloom >= 2 ? RGB(198, 206, 230) : (gloom == 1 ? RGB(222, 222, 226) : RGB(246, 242, 228));
    HBRUSH brush = CreateSolidBrush(ground);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    // The GUI font at its 96 DPI size: the view's mapping scales it with the rest.
    LOGFONTA guiFont = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(guiFont), &guiFont);
    guiFont.lfHeight = MulDiv(guiFont.lfHeight, 96, GetDeviceCaps(dc, LOGPIXELSY));
    HFONT font = CreateFontIndirectA(&guiFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    CPainter paint(dc, RGB(20, 20, 20));
    const int width = area.right - area.left;
    DrawNews(paint, image, width);
    paint.Text(12, 58,
               Format("SimPark, %s build%s%s", image.Layout().name,
                      options.holdingStill ? ", holding still" : "", gloom >= 2 ? ", night" : ""),
               kSecondaryInk);
    paint.Value(width - 272, 58, "changed lately", true, kSecondaryInk);
    const View view{image, marks, options.details};
    const int top = 80;
    int below = DrawParkValues(paint, view, 12, top);
    if (options.busy) {
        below += 8;
        paint.Heading(12, below, "Busy game");
        below += kLine + 2;
        paint.Text(12, below, BusySummary(image));
        paint.Text(12, below + kLine, BusyAreaSummary(image), kSecondaryInk);
    }
    DrawPeeps(paint, view, 360, top);
    DrawMap(paint, view, width - 272, top);
    int y = DrawRides(paint, view, 12, 472);
    DrawShows(paint, view, 12, y + 8);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

}  // namespace sim
