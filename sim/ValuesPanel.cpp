// The park view's panel of the park's own values.
#include <cstring>
#include <string>

#include "sim/GameLayout.h"
#include "sim/ParkPanels.h"
#include "sim/ViewText.h"

namespace sim {

namespace {

// Draws the park's date, weather, cash, loan, gate and other single values, one line after
// another. DrawParkValues calls the drawing functions in the order they appear on screen, and the
// y that one returns is where the next begins. They read the image directly and keep nothing
// between paints. The cash line is the special one: what it shows depends on the bytes of the
// game's code as well as on the stored amount. The raw words come last, and just when the view
// asks for details.
const char* const kMonths[8] = {"March", "April",  "May",       "June",
                                "July",  "August", "September", "October"};
const char* const kSkies[6] = {"Sunny",      "Partly cloudy", "Cloudy",
                               "Light rain", "Rain",          "Thunderstorm"};
const char* const kCampaignNames[kCampaignCount] = {"Free entry vouchers", "Free ride vouchers",
                                                    "Half-price entry",    "Free food vouchers",
                                                    "Park advertising",    "Ride advertising"};

std::string Hexes(const std::uint8_t* bytes, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Format(i ? " %02X" : "%02X", bytes[i]);
    return text;
}

// The code at the cash site: as the game has it, or changed from outside.
const std::uint8_t* CashCode(const CGameImage& image) {
    return reinterpret_cast<const std::uint8_t*>(image.Layout().cashCode);
}

int DrawDateAndWeather(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    auto rel8 = [&](std::uint32_t at) { return image.Rel<std::uint8_t>(at); };
    const int date = image.Rel<std::uint16_t>(kDate);
    // 65536 steps make a day: 0x8000 gives 720 minutes, 12:00, and 0xFFFF gives 1439, 23:59.
    // Dividing first would lose the minutes; the largest product, 94,370,400, fits an int.
    const int minutes = image.Rel<std::uint16_t>(kTime) * 24 * 60 / 65536;
    // Eight steps to a month and eight months to a year: date 75 is month 9, which wraps to 1,
    // April, in year 75 / 64 + 1 = 2.
    paint.Value(x, y,
                Format("%s, Year %d   %02d:%02d", kMonths[(date / 8) % 8], date / 64 + 1,
                       minutes / 60, minutes % 60),
                v.Changed(kDate, 2));
    y += kLine;
    // Values from 6 up would run past the end of kSkies.
    auto sky = [](int value) { return value < 6 ? kSkies[value] : "Unknown sky"; };
    const int gloom = rel8(kWeather + 6);
    // The five pairs: the value now, then the value to come.
    auto weatherNow = v.marks.ChangedField(v.At(kWeather), 2, kWeatherPairs, 0, 1);
    // ChangedField looks at the same byte in all the pairs, so a change in a pair that the line
    // does not draw highlights it too.
    auto weatherToCome = v.marks.ChangedField(v.At(kWeather), 2, kWeatherPairs, 1, 1);
    paint.Value(x, y,
                Format("Weather: %s, %d C%s%s", sky(rel8(kWeather)), rel8(kWeather + 2),
                       rel8(kWeather + 4) == 2 ? ", lightning" : "",
                       gloom == 2 ? ", dark" : (gloom == 1 ? ", dull" : "")),
                weatherNow);
    y += kLine;
    paint.Value(x, y, Format("  coming: %s, %d C", sky(rel8(kWeather + 1)), rel8(kWeather + 3)),
                weatherToCome);
    return y + kLine;
}

// Cash as the game's code reads it: the instruction at the cash site decides.
int DrawCash(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    const std::uint8_t* code = CashCode(image);
    const bool cashChanged = v.Changed(kCash, 4) || v.marks.Changed(image.Layout().cashCode, 12);
    // The word at kCash is shown just while all 12 bytes match; one differing byte leads to the
    // cases below.
    if (std::memcmp(code, image.CashCode(), 12) == 0) {
        paint.Value(x, y, "Cash: " + Money(image.Rel<std::uint32_t>(kCash)), cashChanged);
    } else if (code[0] == 0xB8) {
        // In x86 code 0xB8 loads the four bytes after it into a register, so these are the amount:
        // B8 E8 03 00 00 loads 1000. memcpy is used because code + 1 need not be aligned for a
        // 32-bit read.
        std::uint32_t loaded;
        std::memcpy(&loaded, code + 1, 4);
        paint.Value(x, y, "Cash: " + Money(loaded) + "  (frozen)", cashChanged, RGB(0, 70, 170));
    } else {
        paint.Value(x, y, "Cash: ??? (the cash code is damaged)", cashChanged, RGB(200, 0, 0));
    }
    return y + kLine;
}

std::string Campaigns(const CGameImage& image) {
    std::string campaigns;
    for (int i = 0; i < kCampaignCount; ++i) {
        // One byte per campaign, in the order of kCampaignNames; 0 leaves it out. Bytes 0, 3, 0,
        // 0, 1, 0 give "Free ride vouchers (3), Park advertising (1)".
        const int left = image.Rel<std::uint8_t>(kCampaigns + i);
        if (left == 0) continue;
        if (!campaigns.empty()) campaigns += ", ";
        campaigns += Format("%s (%d)", kCampaignNames[i], left);
    }
    return campaigns.empty() ? "none" : campaigns;
}

// The loan, the rating, the gate and what brings guests in.
int DrawParkState(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    auto rel8 = [&](std::uint32_t at) { return image.Rel<std::uint8_t>(at); };
    auto rel16 = [&](std::uint32_t at) { return image.Rel<std::uint16_t>(at); };
    // The string from Money is a temporary that lives to the end of this statement, long enough
    // for Format to read it; its c_str() must not be kept beyond that.
    paint.Value(x, y,
                Format("Loan %s at %d%% a year", Money(image.Rel<std::uint32_t>(kLoan)).c_str(),
                       rel8(kInterestRate)),
                v.Changed(kLoan, 4) || v.Changed(kInterestRate, 1));
    y += kLine;
    paint.Value(x, y, Format("Park rating: %d", rel16(kParkRating)), v.Changed(kParkRating, 2));
    y += kLine;
    const int fault = rel8(kParkFault);
    paint.Value(x, y, Format("Park %s", rel8(kParkOpen) != 0 ? "OPEN" : "CLOSED"),
                v.Changed(kParkOpen, 1), rel8(kParkOpen) != 0 ? RGB(0, 120, 0) : RGB(200, 0, 0));
    // Second value on the gate's line, so y moves on after both.
    paint.Value(x + 110, y, fault != 0 ? "entrance jammed" : "entrance clear",
                v.Changed(kParkFault, 1), fault != 0 ? RGB(200, 0, 0) : kSecondaryInk);
    y += kLine;
    paint.Value(x, y, "Entry fee: " + Money(rel16(kEntryFee)), v.Changed(kEntryFee, 2));
    y += kLine;
    paint.Value(x, y, "Campaigns: " + Campaigns(image), v.Changed(kCampaigns, kCampaignCount));
    y += kLine;
    paint.Value(x, y, Format("Tram: %d guests to come", rel8(kTramGuests)),
                v.Changed(kTramGuests, 1));
    y += kLine;
    paint.Value(x, y,
                Format("Accidents %d, park age %d months", rel16(kAccidents), rel16(kParkAge)),
                v.Changed(kAccidents, 2) || v.Changed(kParkAge, 2));
    y += kLine;
    // kLandToolSize is an absolute address, unlike the offsets above, hence Get and
    // v.marks.Changed in place of Rel and v.Changed.
    paint.Value(x, y, Format("Land tool size: %d", image.Get<std::uint8_t>(kLandToolSize)),
                v.marks.Changed(kLandToolSize, 1));
    return y + kLine;
}

// The raw words behind the values above.
int DrawParkDetails(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    auto rel8 = [&](std::uint32_t at) { return image.Rel<std::uint8_t>(at); };
    std::string pairs;
    for (int pair = 0; pair < kWeatherPairs; ++pair) {
        // The space in front separates the pairs, and the first from the word "weather" in the
        // line below.
        pairs += Format(" %d/%d", rel8(kWeather + 2 * pair), rel8(kWeather + 2 * pair + 1));
    }
    paint.Details(x, y,
                  Format("date %d, time 0x%04X, weather%s", image.Rel<std::uint16_t>(kDate),
                         image.Rel<std::uint16_t>(kTime), pairs.c_str()));
    y += kLine;
    paint.Details(
        x, y,
        Format("hook 0x%08X, entrance %d, scenario %d", image.Get<std::uint32_t>(kWeatherHook),
               rel8(kParkFault), image.Rel<std::uint16_t>(kScenarioState)));
    y += kLine;
    // The stored word whatever the code does, so it can differ from the frozen amount that
    // DrawCash shows.
    paint.Details(x, y,
                  "cash word " + Money(image.Rel<std::uint32_t>(kCash)) + ", code " +
                      Hexes(CashCode(image), 12));
    return y + kLine;
}

}  // namespace

int DrawParkValues(CPainter& paint, const View& v, int x, int y) {
    paint.Heading(x, y, "Park");
    y += kLine + 2;
    y = DrawDateAndWeather(paint, v, x, y);
    y = DrawCash(paint, v, x, y);
    y = DrawParkState(paint, v, x, y);
    if (v.details) y = DrawParkDetails(paint, v, x, y);
    return y;
}

}  // namespace sim
