#pragma once
// A game whose map-element store the test fills element by element, and the landscaping dialog
// with its process-wide state as at start.
#include <vector>

#include "ParkTestFixture.h"
#include "landscape/LandscapeState.h"
#include "landscape/LandscapingDlg.h"

class LandscapeTest : public ParkTest {
protected:
    using Bytes = std::vector<std::uint8_t>;
    using Writes = std::vector<FakeGame::ByteWrite>;

    // Unheld, each write in turn in the command's order, unless a test lets the game be held.
    LandscapeTest() {
        game.RefuseHold(true);
        ResetLandscapeState();
    }
    ~LandscapeTest() override { ResetLandscapeState(); }

    // Relative address of slot n, and where the game holds it.
    static std::uint32_t Rel(int n) { return 0x10 + 8 * static_cast<std::uint32_t>(n); }
    static std::uint32_t Slot(int n) { return kBase + Rel(n); }

    // The elements from slot `first` on, then an end marker.
    void Build(const std::vector<Bytes>& elements, int first = 0) {
        for (std::size_t n = 0; n < elements.size(); ++n) {
            game.Poke(Slot(first + static_cast<int>(n)), elements[n]);
        }
        game.Poke(Slot(first + static_cast<int>(elements.size())), Bytes(8, 0));
    }

    // The message boxes shown with this caption.
    int Boxes(const std::string& text, const std::string& caption) const {
        int boxes = 0;
        for (const auto& m : shell.messages) {
            if (m.text == text && m.caption == caption) ++boxes;
        }
        return boxes;
    }

    CLandscapingDlg dlg;
};
