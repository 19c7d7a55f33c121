#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/ChangeMarks.h"

namespace {

// SimPark's memory in small: 64 bytes seen as game addresses 0x1000 to 0x103F.
class ChangeMarksTest : public ::testing::Test {
protected:
    ChangeMarksTest() : memory(64, 0) { marks.Watch(memory.data(), 0x1000, 64); }

    std::vector<std::uint8_t> memory;
    sim::CChangeMarks marks;
};

TEST_F(ChangeMarksTest, AWriteFromOutsideIsMarkedForTheHoldTime) {
    marks.Look(1000);
    EXPECT_FALSE(marks.Changed(0x1000, 64));
    memory[0x10] = 7;  // the trainer's write
    marks.Look(1250);
    EXPECT_TRUE(marks.Changed(0x1010, 1));
    EXPECT_TRUE(marks.Changed(0x100E, 4));
    EXPECT_FALSE(marks.Changed(0x1011, 4));
    EXPECT_FALSE(marks.Changed(0x100C, 4));
    marks.Look(1250 + sim::CChangeMarks::kHoldMs - 1);
    EXPECT_TRUE(marks.Changed(0x1010, 1));
    marks.Look(1250 + sim::CChangeMarks::kHoldMs);
    EXPECT_FALSE(marks.Changed(0x1010, 1));
}

// The same value written again is no change; SimPark's own writes never are.
TEST_F(ChangeMarksTest, OwnWritesAndUnchangedBytesAreNotMarked) {
    const std::uint8_t own = 9;
    marks.OwnWrite(0x1020, &own, 1);  // told first, as the image does
    memory[0x20] = own;
    memory[0x21] = 0;
    marks.Look(500);
    EXPECT_FALSE(marks.Changed(0x1000, 64));
    // Outside the watched range it is ignored.
    marks.OwnWrite(0x2000, &own, 1);
    marks.Look(600);
    EXPECT_FALSE(marks.Changed(0x1000, 64));
}

// A trainer's write that SimPark's own tick writes over before the view looks (a tram's guests
// let in at once) is marked all the same.
TEST_F(ChangeMarksTest, AWriteFromOutsideThatSimParkOverwritesIsMarked) {
    marks.Look(100);
    memory[0x30] = 5;  // the trainer's
    const std::uint8_t own = 0;
    marks.OwnWrite(0x1030, &own, 1);
    memory[0x30] = own;
    marks.Look(200);
    EXPECT_TRUE(marks.Changed(0x1030, 1));
}

// A field of a table: records of 8 bytes from 0x1008, the fourth byte of the third record.
TEST_F(ChangeMarksTest, AFieldOfATableOfRecords) {
    memory[0x08 + 2 * 8 + 3] = 1;
    marks.Look(100);
    EXPECT_TRUE(marks.ChangedField(0x1008, 8, 4, 3, 1));
    EXPECT_TRUE(marks.ChangedField(0x1008, 8, 4, 2, 2));
    EXPECT_FALSE(marks.ChangedField(0x1008, 8, 4, 4, 4));
    EXPECT_FALSE(marks.ChangedField(0x1008, 8, 2, 3, 1));  // only the first two records
}

}  // namespace
