// The park view's panels of the rides: a row for each ride in use, and the show and film texts.
#include <string>

#include "sim/GameLayout.h"
#include "sim/ParkPanels.h"
#include "sim/ViewText.h"

namespace sim {

namespace {

// Draws the table of rides and the grid of show and film texts from the game image. DrawRides
// writes the headings, walks the ride slots and hands the records in use to DrawRideRow, which
// turns one record into a row of cells. Column i means the same in kColumnX, kHeadings,
// kCellFields and the `cells` of DrawRideRow, so a column that is added or moved must change in
// all four. DrawShows is independent of the table and shares just the painter and the change marks
// with it.
const char* const kInspections[8] = {"10 min", "15 min", "20 min",  "30 min",
                                     "45 min", "1 hour", "2 hours", "never"};

// The mode byte is the index, so the order of the names matters: 8 gives "Station to station".
// There are 37 names, so 36 is the last and 37 comes out as "mode 37".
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

// Offsets from the panel's x. The length of this table sets kColumns, and kHeadings must have as
// many entries, as DrawRides reads it by the same index.
const int kColumnX[] = {0,   130, 260, 305, 350, 392, 430, 468,
                        525, 570, 615, 660, 700, 740, 800, 850};
const char* const kHeadings[] = {"Name",  "Mode",    "Status", "Trains", "Speed", "Lift",
                                 "Circ.", "Price",   "Exc.",   "Int.",   "Naus.", "Age",
                                 "Rel.",  "Inspect", "Queue",  "Crash"};
constexpr int kColumns = static_cast<int>(sizeof(kColumnX) / sizeof(kColumnX[0]));
// The bytes each cell shows.
const std::uint32_t kCellFields[kColumns][2] = {
    {kRideName, 2},        {kRideMode, 1},       {kRideStatus, 1},   {kRideTrains, 2},
    {kRideSpeed, 1},       {kRideLiftSpeed, 1},  {kRideCircuits, 1}, {kRidePrice, 2},
    {kRideExcitement, 2},  {kRideIntensity, 2},  {kRideNausea, 2},   {kRideBuilt, 2},
    {kRideReliability, 1}, {kRideInspection, 1}, {kRideQueue, 4},    {kRideCrashes, 1}};

// The ride record at `r`, whose age counts from `today`.
void DrawRideRow(CPainter& paint, const View& v, std::uint32_t r, int today, int x, int y) {
    const CGameImage& image = v.image;
    auto b = [&](std::uint32_t field) { return image.Get<std::uint8_t>(r + field); };
    auto w = [&](std::uint32_t field) { return image.Get<std::uint16_t>(r + field); };
    // The record holds an index rather than the text: it picks an entry in a table with
    // kRideNameSize bytes per name.
    const std::uint32_t name = image.Base() + kRideNames + kRideNameSize * w(kRideName);
    // The two-digit remainder keeps its zero: 605 becomes 6.05, not 6.5.
    auto rating = [](int hundredths) {
        return Format("%d.%02d", hundredths / 100, hundredths % 100);
    };
    // The age is the date difference cut to 16 signed bits and divided by 8, which still works
    // after the date has wrapped: built at 65532 with today at 4 gives 8, so an age of 1.
    // Inspection bytes from 8 up have no name and show "?".
    const std::string cells[kColumns] = {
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
        // Marks go by the bytes in memory, not by the drawn text, so a change that leaves the text
        // as it was, such as one non-zero status for another, still highlights the cell.
        bool changed = v.marks.Changed(r + kCellFields[i][0], kCellFields[i][1]);
        // A rename can alter the text while the index in the record stays the same, so the bytes
        // of the name are watched as well.
        if (i == 0) changed = changed || v.marks.Changed(name, kRideNameSize);
        paint.Value(x + kColumnX[i], y, cells[i], changed,
                    i == 2 && b(kRideStatus) == 0 ? RGB(200, 0, 0) : RGB(20, 20, 20));
    }
}

}  // namespace

int DrawRides(CPainter& paint, const View& v, int x, int y) {
    const CGameImage& image = v.image;
    paint.Heading(x, y, "Rides");
    y += kLine + 2;
    for (int i = 0; i < kColumns; ++i) paint.Text(x + kColumnX[i], y, kHeadings[i]);
    y += kLine;
    // Read once, so that the ages in one paint count from the same date.
    const int today = image.Rel<std::uint16_t>(kDate);
    for (int slot = 0; slot < kRideSlots; ++slot) {
        const std::uint32_t r = image.Base() + kRides + kRideSize * slot;
        // An empty slot takes no line, so rides after a gap move up and a row's place does not
        // tell its slot.
        if (image.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        DrawRideRow(paint, v, r, today, x, y);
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
        // Four texts to a row: text 5 goes to column 1 of row 1, 230 pixels in and one line down.
        const int column = i % 4, row = i / 4;
        paint.Value(x + 230 * column, y + kLine * row, image.GetText(image.ShowText(i), 40),
                    v.marks.Changed(image.ShowText(i), kShowTextWidth[i]));
    }
    // Room for two rows, which fits up to eight texts; a ninth would start a third row below the
    // returned y.
    return y + 2 * kLine;
}

}  // namespace sim
