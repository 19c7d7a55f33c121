/*
 * Runs the weather and night commands against a fake game and checks the byte writes in order, the
 * ten bytes left at kPairs and the text posted. Those bytes form five two-byte pairs: a weather
 * command gives both halves of a pair one value and ends with the companion dword. Holding copies
 * first halves over second halves, and freezing holds once before it reports success.
 */
#include <gtest/gtest.h>

#include "ParkTestFixture.h"
#include "park/ParkCommands.h"
#include "park/ParkState.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;

namespace {

class WeatherTest : public ParkTest {
protected:
    // 0xEE is none of the values the tests expect to be written, so a pair that was left alone can
    // be told from one set to 0.
    WeatherTest() { game.Map(kBase + 0x4643A2, 10, 0xEE); }
    static constexpr std::uint32_t kPairs = kBase + 0x4643A2;
    const Bytes kCompanion = {0x7F, 0xF9, 0x69, 0x00};
};

TEST_F(WeatherTest, EachWeatherWritesItsPairsThenTheCompanionDword) {
    struct Case {
        void (*command)();
        const char* text;
        int pairs[5];  // -1: pair not written
    };
    const Case cases[] = {
        {SunnyWeatherCommand, "Sunny Weather", {0, 34, 0, 0, 0}},
        {RainyWeatherCommand, "Rainy Weather", {4, -1, 0, 1, 1}},
        {StormyWeatherCommand, "Stormy Weather", {5, -1, 2, 2, -1}},
        {NightTimeCommand, "Night Time", {2, 21, -1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Mapping again restores the 0xEE fill. Without it, the 34 that Sunny puts in pair 1 would
        // still be there when Rainy is checked for leaving that pair alone.
        game.Map(kPairs, 10, 0xEE);
        game.ClearCalls();
        c.command();
        Writes expected;
        Bytes after(10, 0xEE);
        for (int p = 0; p < 5; ++p) {
            // Stormy, {5, -1, 2, 2, -1}, therefore expects 5 5 EE EE 2 2 2 2 EE EE and no write at
            // offsets 2, 3, 8 and 9.
            if (c.pairs[p] < 0) continue;
            auto v = static_cast<std::uint8_t>(c.pairs[p]);
            Add(expected, kPairs + 2 * p, {v, v});
            after[2 * p] = after[2 * p + 1] = v;
        }
        Add(expected, 0x00AAA88C, kCompanion);
        EXPECT_EQ(GameWrites(), expected);
        EXPECT_EQ(game.Peek(kPairs, 10), after);
        EXPECT_EQ(PostedText(), c.text);
    }
}

TEST_F(WeatherTest, FailedWeatherWritePostsNothing) {
    game.SetUnwritable(0x00AAA88C, 0x00AAA890);
    SunnyWeatherCommand();
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(kPairs + 2), 34);  // the pairs before the failure stay written
}

TEST_F(WeatherTest, HoldCopiesEachFirstByteIntoItsSecond) {
    game.Poke(kPairs, {1, 0xEE, 2, 0xEE, 3, 0xEE, 4, 0xEE, 5, 0xEE});
    ASSERT_TRUE(HoldWeather());
    Writes expected;
    // Only second bytes may be written: p = 2 expects a single 3 at kPairs + 5. The five first
    // bytes differ, so a copy taken from the wrong pair would show.
    for (int p = 0; p < 5; ++p)
        Add(expected, kPairs + 2 * p + 1, {static_cast<std::uint8_t>(p + 1)});
    Add(expected, 0x00AAA88C, kCompanion);
    EXPECT_EQ(game.ByteWrites(), expected);
    EXPECT_EQ(game.Peek(kPairs, 10), (Bytes{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
}

TEST_F(WeatherTest, NewWeatherWhileFrozenIsTheOneThatStays) {
    std::int32_t frozen = 0;
    FreezeWeatherCommand(frozen);
    RainyWeatherCommand();
    // Pair 0 now reads 4, 9. The hold must bring back Rainy's 4, not the 0xEE that was there when
    // the freeze began.
    game.Poke(kPairs + 1, {9});  // the game moves a second byte on
    HoldWeather();
    EXPECT_EQ(game.Peek(kPairs, 10), (Bytes{4, 4, 0xEE, 0xEE, 0, 0, 1, 1, 1, 1}));
}

TEST_F(WeatherTest, FreezeWeatherTogglesAndHoldsFirst) {
    std::int32_t frozen = 0;
    game.Poke(kPairs, {7});
    FreezeWeatherCommand(frozen);
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(PostedText(), "Weather Frozen");
    EXPECT_EQ(game.Peek(kPairs + 1), 7);

    game.ClearCalls();
    FreezeWeatherCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(PostedText(), "Weather Unfrozen");
    EXPECT_TRUE(GameWrites().empty());  // unfreezing writes nothing back
}

TEST_F(WeatherTest, FreezeWeatherWhoseHoldFailsStaysOffAndSilent) {
    // This is the second byte of pair 0, the first byte a hold writes.
    game.SetUnwritable(kPairs + 1, kPairs + 2);
    std::int32_t frozen = 0;
    FreezeWeatherCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

}  // namespace
