// The news item writers, the confirmation and the custom message, and the clearing of the news
// queue, with fuzzed texts and a fuzzed news area, against references that write byte by byte.
#include <algorithm>
#include <string>

#include "FuzzGame.h"
#include "app/TarvixTrainerApp.h"
#include "gamelink/GameMemory.h"
#include "messages/CustomMessage.h"
#include "messages/ParkMessage.h"
#include "res/resource.h"

namespace {

using namespace fuzz;

constexpr std::uint32_t kQueue = kBase + 0x4643AC;
constexpr std::uint32_t kQueueEnd = kBase + 0x468388;
const std::uint8_t kColours[8] = {0x9A, 0x96, 0x93, 0x92, 0x99, 0x97, 0x91, 0x90};

bool ItemFields(CGameMemory& m, std::uint8_t colour) {
    return m.WriteDword(0x4644B8, 0) && m.WriteDword(0x4644BC, 0) && m.WriteByte(0x4643AC, 8) &&
           m.WriteByte(0x4643AD, 0) && m.WriteWord(0x4643B4, 5) && m.WriteWord(0x4643B6, 30) &&
           m.WriteByte(0x4643B8, colour);
}

// `text` is zero-padded far enough that the count's reads stay inside it.
void ReferencePost(CGameMemory& m, const std::uint8_t* text) {
    if (!ItemFields(m, 151)) return;
    int n = 1;
    if (text[1] != 0) {
        for (;;) {
            if (n > 70) break;
            ++n;
            if (text[n] == 0) break;
        }
    }
    for (int i = 0; i < 127; ++i) {
        if (!m.WriteByte(0x4643B9 + i, i < n ? text[i] : 0)) return;
    }
}

// A typed line as the game's text gets it, one character at a time: the typographic ones in
// their plain forms, the codes the game reads as its own (0x80 to 0x9F, below 0x20) as "?", a
// no-break space as a space; at most 70 characters, a plain form that would pass them left out.
std::string Plain(const std::string& typed) {
    std::string line;
    for (const char typedChar : typed) {
        const auto c = static_cast<unsigned char>(typedChar);
        std::string plain(1, typedChar);
        if (c < 0x20 || (c >= 0x80 && c <= 0x9F)) plain = "?";
        if (c == 0x82 || c == 0x91 || c == 0x92) plain = "'";
        if (c == 0x84 || c == 0x93 || c == 0x94) plain = "\"";
        if (c == 0x8B) plain = "<";
        if (c == 0x9B) plain = ">";
        if (c == 0x85) plain = "...";
        if (c == 0x95) plain = "*";
        if (c == 0x96 || c == 0x97) plain = "-";
        if (c == 0x98) plain = "~";
        if (c == 0xA0) plain = " ";
        if (line.size() + plain.size() > 70) break;
        line += plain;
    }
    return line;
}

void ReferenceCustom(CGameMemory& m, const std::string& typed1, const std::string& typed2,
                     std::uint8_t colour) {
    const std::string line1 = Plain(typed1), line2 = Plain(typed2);
    if (line1.empty()) return;
    std::uint8_t t[128] = {};
    std::size_t k = 0;
    for (char c : line1) t[k++] = static_cast<std::uint8_t>(c);
    if (!line2.empty()) {
        t[k++] = 0x05;
        for (char c : line2) {
            if (k < 128) t[k++] = static_cast<std::uint8_t>(c);
        }
    }
    // The trainer keeps the area's last byte 0 where a plain copy would cut a long Line 2 after
    // the 128th byte, so that the game finds the text's end inside the area.
    t[127] = 0;
    if (!ItemFields(m, colour)) return;
    for (int i = 0; i < 128; ++i) {
        if (!m.WriteByte(0x4643B9 + i, t[i])) return;
    }
}

void ReferenceClear(CGameMemory& m) {
    for (std::uint32_t a = 0x4643AC; a < 0x468388; a += 4) {
        if (!m.WriteDword(a, 0)) return;
    }
}

// A line as the edit field holds it: at most 70 characters, none of them zero.
std::string Line(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t length) {
    std::string line;
    for (std::size_t i = from; i < bytes.size() && line.size() < std::min<std::size_t>(length, 70);
         ++i) {
        if (bytes[i] != 0) line.push_back(static_cast<char>(bytes[i]));
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const int which = in.Byte() % 3;
    const std::uint8_t colour = in.Byte() % 8;
    const std::uint8_t length1 = in.Byte();
    const std::uint8_t length2 = in.Byte();
    std::vector<std::uint8_t> text = in.Rest();
    if (text.size() > 512) text.resize(512);
    const Range region{kQueue, kQueueEnd};
    Input faultBytes(data, size);
    for (int skip = 0; skip < 4; ++skip) faultBytes.Byte();
    Faults faults = ReadFaults(faultBytes, {kQueue, kQueue + 0x120});

    FakeGame game;
    FakeGame reference;
    Session session(game);  // before the queue is laid: it maps the news item empty
    for (FakeGame* g : {&game, &reference}) {
        g->Map(kQueue, kQueueEnd - kQueue, 0x5A);
        ApplyAddressFaults(*g, faults);
    }
    // The confirmation's text, up to the input's first zero; the trainer's texts are never
    // empty, and ReferencePost's count holds for one character or more.
    std::vector<std::uint8_t> padded(text.begin(), std::find(text.begin(), text.end(), 0));
    if (padded.empty()) padded.push_back('x');
    padded.resize(padded.size() + 80, 0);
    const std::string line1 = Line(text, 0, length1);
    const std::string line2 = Line(text, length1, length2);

    g_nTextColor = colour;
    session.RunReference(reference, [&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        if (which == 0) ReferencePost(memory, padded.data());
        if (which == 1) ReferenceCustom(memory, line1, line2, kColours[colour]);
        if (which == 2) ReferenceClear(memory);
    });
    // The confirmation reads its text as a C string: it gets an exact copy, zero included.
    std::vector<char> owned(padded.begin(), padded.end());
    ApplyCallFaults(game, faults);
    session.RunTrainer([&] {
        if (which == 0) PostParkMessage(owned.data());
        if (which == 1) {
            CCustomMessageDlg dlg;
            session.Dialogs().Expect(IDD_CUSTOM_MESSAGE, [&](FakeDialogWindow& w) {
                w.Type(1038, line1);
                w.Type(1039, line2);
                w.PressOk();
            });
            dlg.DoModal();
        }
        if (which == 2) ClearMessages();
    });

    // The news area is all these writers touch.
    session.CheckCommand({region});
    session.CheckReads({region});
    // Here the news area is the region compared.
    const std::vector<FakeGame::ByteWrite> ours = game.ByteWrites();
    const std::vector<FakeGame::ByteWrite> theirs = reference.ByteWrites();
    if (!faults.CallCounted()) {
        if (faults.refuseHold) FUZZ_CHECK(ours == theirs);
        FUZZ_CHECK(game.Peek(region.begin, region.Length()) ==
                   reference.Peek(region.begin, region.Length()));
    } else {
        FUZZ_CHECK(ours.size() <= theirs.size());
        FUZZ_CHECK(std::equal(ours.begin(), ours.end(), theirs.begin()));
    }
    return 0;
}
