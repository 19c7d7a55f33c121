/*
 * Builds a linked list of people in the fake game's memory: each record carries the index of the
 * next at offset 4, and 0xFFFF ends the chain. Tests give people in list order, which need not
 * follow their indices. An index must not be given twice, as the later record would overwrite the
 * earlier one and its link.
 */
#pragma once
// A park with people in its list, laid out from the game's side, for the guest and staff tests.
#include <cstdint>
#include <vector>

#include "ParkTestFixture.h"

class GuestTest : public ParkTest {
protected:
    static constexpr std::uint32_t kRecords = kBase + 0x180014;
    static constexpr std::uint32_t kHead = kBase + 0x3F1018;

    static std::uint32_t Record(std::uint32_t index) { return kRecords + 256 * index; }

    // Links the records in this order and gives each its kind bytes.
    struct Person {
        std::uint16_t index;
        std::uint8_t recordKind = 1;
        std::uint8_t personKind = 0;
        std::uint8_t activity = 0;
        std::uint8_t happiness = 0x40;
        std::uint8_t items = 0x12;
    };
    void LayList(FakeGame& target, const std::vector<Person>& people) {
        // For an empty vector this end mark stays as the head.
        target.Poke(kHead, {0xFF, 0xFF});
        for (std::size_t i = 0; i < people.size(); ++i) {
            const Person& p = people[i];
            std::uint32_t r = Record(p.index);
            std::vector<std::uint8_t> record(256);
            // Bytes not set below keep a value known from their offset, such as 0xBE at 0x3E, so a
            // changed field shows.
            for (std::size_t b = 0; b < 256; ++b) record[b] = static_cast<std::uint8_t>(0x80 + b);
            record[0x00] = p.recordKind;
            std::uint16_t next = i + 1 < people.size() ? people[i + 1].index : 0xFFFF;
            record[0x04] = static_cast<std::uint8_t>(next);
            record[0x05] = static_cast<std::uint8_t>(next >> 8);
            record[0x2B] = p.activity;
            record[0x2D] = p.personKind;
            record[0x3A] = p.happiness;
            record[0xFC] = p.items;
            target.Poke(r, record);
        }
        if (!people.empty()) {
            target.Poke(kHead, {static_cast<std::uint8_t>(people[0].index),
                                static_cast<std::uint8_t>(people[0].index >> 8)});
        }
    }
    void LayList(const std::vector<Person>& people) { LayList(game, people); }
};
