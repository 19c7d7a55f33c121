#pragma once
// The park that SimPark runs: its first state, laid into the game memory, and what happens in
// it from one tick to the next. All state lives in the game memory, so that what the trainer
// writes is what the park goes on with.
#include <cstdint>

#include "sim/GameImage.h"

namespace sim {

constexpr int kTickMs = 100;

class CPark {
public:
    explicit CPark(CGameImage& image) : m_image(image) {}

    // Lays the opening state. Without the base signature the first map element differs by one
    // byte, so that the trainer cannot find the data base.
    void Open(bool baseSignature);
    // One tick of game time.
    void Tick();
    // The slots of the map store that the opening state uses.
    std::uint32_t MapElements() const { return m_nMapElements; }

private:
    // Deterministic, so that every run starts from the same park.
    std::uint32_t Random(std::uint32_t bound);

    void LayMap(bool baseSignature);
    void LayRides();
    void LayPeeps();
    void LayNews();
    std::uint32_t AddPeep(std::uint8_t type);

    void AdvanceClock();
    void NewMonth();
    void ChangeWeather();
    void UpdateGuests();
    void UpdateGuest(std::uint32_t peep);
    // UpdateGuest's steps. UpdateMood answers the happiness the guest had before its step.
    void UpdateNeeds(std::uint32_t peep);
    int UpdateMood(std::uint32_t peep);
    void TakeTurn(std::uint32_t peep, bool stall, int happiness);
    void ChooseActivity(std::uint32_t peep);
    void UpdateStaffMember(std::uint32_t peep);
    void UpdateRides();
    void DriftRideRatings();
    void UpdateMap();
    void UpdateRating();
    void AdmitGuests();

    std::uint32_t Peep(std::uint32_t index) const;
    std::uint32_t Ride(int slot) const;
    int PickRide(bool stall);

    CGameImage& m_image;
    std::uint32_t m_nSeed = 0x2F6E2B1u;
    std::uint32_t m_nTicks = 0;
    std::uint32_t m_nMapElements = 0;  // used slots of the map store
};

}  // namespace sim
