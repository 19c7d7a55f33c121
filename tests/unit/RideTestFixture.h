/*
 * Builds on the park fixture by writing ride records and names straight into the fake game's
 * memory at fixed offsets, then running the real dialog class against them. The constructor marks
 * the slots as empty, a test fills some with AddRide, and Run opens the dialog and hands its fake
 * window to the test's script. Inside the script, ChooseRide and Pick act as the user, and
 * PeekWord reads back what the dialog wrote.
 */
#pragma once
// A park whose 255 ride slots start empty, with helpers to fill rides and to drive the ride
// options dialog. The layout is stated here on its own, from the game's side.
#include <string>
#include <vector>

#include "ParkTestFixture.h"
#include "rides/RideFreezeTable.h"
#include "rides/RideOptionsDlg.h"

class RideTest : public ParkTest {
protected:
    static constexpr std::uint32_t kRides = kBase + 0x3FC550;
    static constexpr std::uint32_t kNames = kBase + 0x2E454C;

    // Slots are 0x260 bytes apart, so slot 2 starts at kRides + 0x4C0. The slot is not checked;
    // callers keep it within 0 to 254.
    static std::uint32_t Ride(int slot) {
        return kRides + 0x260 * static_cast<std::uint32_t>(slot);
    }

    struct RideSetup {
        std::uint8_t mode = 1;
        std::uint8_t speedOrRotations = 0;
        std::uint8_t trains = 3;
        std::uint8_t cars = 6;
        std::uint8_t liftHill = 7;
        std::uint8_t circuits = 2;
        std::uint16_t price = 40;
        std::uint16_t excitement = 650;
        std::uint16_t intensity = 420;
        std::uint16_t nausea = 210;
        std::uint16_t buildDate = 0;
        std::uint8_t vehicle = 4;
    };

    RideTest() {
        ResetRideDialogState();
        for (int slot = 0; slot < 255; ++slot) game.Poke(Ride(slot), {0xFF});
        // Cleared last, so a test's call counts do not include this setup.
        game.ClearCalls();
    }
    ~RideTest() override { ResetRideDialogState(); }

    void SetDate(std::uint16_t date) { PokeWord(kBase + 0x0, date); }

    // Stores the low byte first: 0x1234 becomes 0x34, 0x12.
    void PokeWord(std::uint32_t address, std::uint16_t value) {
        game.Poke(address,
                  {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
    }
    std::uint16_t PeekWord(std::uint32_t address) const {
        return static_cast<std::uint16_t>(game.Peek(address) | game.Peek(address + 1) << 8);
    }

    // A used slot named `name` (name number 10 + slot).
    void AddRide(int slot, const std::string& name) { AddRide(slot, name, RideSetup{}); }
    void AddRide(int slot, const std::string& name, const RideSetup& r) {
        std::uint32_t ride = Ride(slot);
        game.Poke(ride, {0x02, r.vehicle});
        game.Poke(ride + 0x004, {r.mode});
        // Slot 3 gets number 13, whose text lies at kNames + 416.
        auto number = static_cast<std::uint16_t>(10 + slot);
        PokeWord(ride + 0x04A, number);
        std::vector<std::uint8_t> text(32, 0);
        // A name of 32 characters or more is cut to 32 and leaves no terminating zero in its
        // entry.
        for (std::size_t i = 0; i < name.size() && i < 32; ++i)
            text[i] = static_cast<std::uint8_t>(name[i]);
        game.Poke(kNames + 32u * number, text);
        game.Poke(ride + 0x0C8, {r.trains, r.cars});
        game.Poke(ride + 0x0D0, {r.speedOrRotations, 0x77});
        PokeWord(ride + 0x138, r.price);
        PokeWord(ride + 0x140, r.excitement);
        PokeWord(ride + 0x142, r.intensity);
        PokeWord(ride + 0x144, r.nausea);
        PokeWord(ride + 0x180, r.buildDate);
        game.Poke(ride + 0x1CD, {r.liftHill});
        game.Poke(ride + 0x1F7, {r.circuits});
    }

    // Runs the dialog with `script`; the check boxes are declared as the template has them.
    void Run(const std::function<void(FakeDialogWindow&)>& script) {
        // Must be registered before DoModal, which runs the script while the reference to it is
        // still valid.
        dialogs.Expect(134, [&script](FakeDialogWindow& w) {
            for (int id : {1055, 1057, 1058, 1059, 1060}) {
                // Read before Declare and written back after it, so the state the box already had
                // reaches the script.
                int check = w.Control(id).check;
                w.Declare(id, FakeControl::Kind::CheckBox).check = check;
            }
            for (int id : {1047, 1048, 1049}) w.Declare(id, FakeControl::Kind::ComboBox);
            for (int id : {1051, 1050, 1052, 1064, 1061, 1062, 1063, 1053, 1054, 1006, 1056}) {
                w.Declare(id, FakeControl::Kind::ListBox).wantKeys = true;
            }
            script(w);
        });
        dlg.DoModal();
    }

    // A click on the item at the top of a one-row list.
    static void Pick(FakeDialogWindow& w, int id, int index) {
        // Set before Choose, so that a handler it triggers already finds this row at the top.
        w.Control(id).topIndex = index;
        w.Choose(id, index);
    }
    static void ChooseRide(FakeDialogWindow& w, int item) { w.Choose(1047, item); }

    CRideOptionsDlg dlg;
};
