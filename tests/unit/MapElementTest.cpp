/*
 * Checks how a map element's type byte and a scenery object's id are classified, with values at
 * and just outside the edges of each group.
 */
#include <gtest/gtest.h>

#include "landscape/MapElement.h"

namespace {

TEST(MapElementTest, FlowerObjectsAreThreeBandsOfIds) {
    // The bands are 65 to 77, 172 to 178 and 201 to 202; the ids below are mostly their direct
    // neighbours.
    const int flowers[] = {65, 77, 172, 178, 201, 202};
    const int others[] = {0, 64, 78, 171, 179, 200, 203, 255};
    for (int id : flowers) EXPECT_TRUE(IsFlowerObject(static_cast<std::uint8_t>(id))) << id;
    for (int id : others) EXPECT_FALSE(IsFlowerObject(static_cast<std::uint8_t>(id))) << id;
}

TEST(MapElementTest, SmallSceneryIgnoresTheDirectionAndTopBits) {
    // Only bits 2 to 5 count: 0x4F and 0x8D both leave 0x0C under the mask 0x3C, while 0x2C stays
    // 0x2C.
    for (int type : {0x0C, 0x0F, 0x4F, 0x8D, 0xCF}) {
        EXPECT_TRUE(IsSmallSceneryType(static_cast<std::uint8_t>(type))) << type;
    }
    // 0x2C and 0x6C are large scenery: bit 5 set.
    for (int type : {0x0B, 0x10, 0x2C, 0x6C, 0x00}) {
        EXPECT_FALSE(IsSmallSceneryType(static_cast<std::uint8_t>(type))) << type;
    }
}

TEST(MapElementTest, SurfacesAreOnlyTheTwoPlainTypeBytes) {
    EXPECT_TRUE(IsSurfaceType(0x00));
    EXPECT_TRUE(IsSurfaceType(0x01));
    EXPECT_FALSE(IsSurfaceType(0x02));  // type number 1 all the same
    EXPECT_FALSE(IsSurfaceType(0x04));
    EXPECT_EQ(ElementTypeNumber(0x02), 1);
}

TEST(MapElementTest, TypeNumberComesFromBitsTwoToFour) {
    const struct {
        int type, number;
    } cases[] = {{0x00, 1}, {0x07, 2}, {0x0B, 3}, {0x13, 5}, {0x1C, 8}, {0xE3, 1}, {0xFF, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ElementTypeNumber(static_cast<std::uint8_t>(c.type)), c.number) << c.type;
    }
}

TEST(MapElementTest, PathsAreTypeBytesFourToSeven) {
    EXPECT_FALSE(IsPathType(0x03));
    EXPECT_TRUE(IsPathType(0x04));
    EXPECT_TRUE(IsPathType(0x07));
    EXPECT_FALSE(IsPathType(0x08));
}

}  // namespace
