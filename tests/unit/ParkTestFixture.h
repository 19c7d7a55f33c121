#pragma once
// A game with its data area mapped, as the park tests need it, and what the news item shows.
#include <string>
#include <vector>

#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"

class ParkTest : public GameTest {
protected:
    static constexpr std::uint32_t kBase = 0x01000000;

    ParkTest() {
        MapDataArea(kBase);
        game.Map(0x00AAA000, 0x1000, 0xEE);  // the weather companion dword lies in here
    }

    // The text of the game's current news item; empty when nothing was posted.
    std::string PostedText() const {
        std::vector<std::uint8_t> area = game.Peek(kBase + 0x4643B9, 127);
        std::string text;
        for (std::uint8_t b : area) {
            if (b == 0) break;
            text.push_back(static_cast<char>(b));
        }
        return text;
    }

    // Writes that reached the game outside the news item and its neighbour's first eight bytes.
    std::vector<FakeGame::ByteWrite> GameWrites() const {
        std::vector<FakeGame::ByteWrite> writes;
        for (const FakeGame::ByteWrite& w : game.ByteWrites()) {
            bool news = w.address >= kBase + 0x4643AC && w.address < kBase + 0x4644C0;
            if (!news) writes.push_back(w);
        }
        return writes;
    }

    static void Add(std::vector<FakeGame::ByteWrite>& writes, std::uint32_t address,
                    const std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            writes.push_back({address + static_cast<std::uint32_t>(i), bytes[i]});
        }
    }

    // The fields Renew Park Data resets in a used ride slot at `r`, in the game's order.
    static void AddRideReset(std::vector<FakeGame::ByteWrite>& w, std::uint32_t r) {
        Add(w, r + 0x180, {0, 0});
        Add(w, r + 0x150, {0, 0, 0, 0});
        Add(w, r + 0x154, {0, 0, 0, 0});
        Add(w, r + 0x1B4, {0, 0, 0, 0});
        Add(w, r + 0x1B0, {0, 0, 0, 0});
        Add(w, r + 0x158, {0});
        Add(w, r + 0x188, {100});
        Add(w, r + 0x124, {0});
        Add(w, r + 0x14A, {0});
        Add(w, r + 0x182, {0, 0});
        Add(w, r + 0x18A, {0});
        Add(w, r + 0x1B8, {0});
    }

    int FailureBoxes() const {
        int boxes = 0;
        for (const auto& m : shell.messages) {
            if (m.text == "Cannot Execute Command\nPlease Restart RCT and the Trainer" &&
                m.caption == "Error") {
                ++boxes;
            }
        }
        return boxes;
    }
};
