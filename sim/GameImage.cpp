#include "sim/GameImage.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "sim/GameLayout.h"

// The game memory: 16 MiB in a shared, uninitialised section of the image. In the image it lies
// at fixed addresses (no dynamic base), as the game's own data does; being shared, a page of it
// that is made read-only refuses WriteProcessMemory too, which lets the tests see failed writes.
// Shared also means that two SimParks in one Wine prefix would share it; SimPark runs alone.
asm(".section .gamemem,\"bws\"\n"
    "\t.balign 4096\n"
    "\t.globl _g_gameMemory\n"
    "_g_gameMemory:\n"
    "\t.space 0x1000000\n"
    "\t.text\n");
extern "C" unsigned char g_gameMemory[0x1000000];

namespace sim {

CGameImage theImage;

namespace {

constexpr BuildLayout kLayouts[] = {
    {"uk", "UK", 0xF663B8, 0x69C6D8, 0x9B1D06, 0x9BB5B7, true},
    {"us", "US", 0xF663A8, 0x69C6B0, 0x9B1D09, 0x9BB5C6, true},
    {"de", "German", 0xF67F48, 0x69C6D8, 0x9B1D06, 0x9BB5B7, false},
    {"nl", "Dutch", 0xF68008, 0x69C6D8, 0x9B1D06, 0x9BB5B7, false},
};

// The game's texts around the show names, in each build's language, '|' between texts: kept
// apart by '|' rather than NUL so that no text ending the trainer looks for sits in our
// constant data. Order: two rotation texts, two show texts, three launch texts, three show
// texts, a style text, the two music texts.
const char* const kEnglishTexts =
    "Forward rotation|Backward rotation|Film: \"Avenging Aviators\"|3D Film: \"Mouse Tails\"|"
    "Upward launch|Downward launch|LIM-powered launch|Film: \"Thrill riders\"|"
    "3D Film: \"Storm Chasers\"|3D Film: \"Space Raiders\"|Slow style|Circus music 1|"
    "Circus music 2";
const char* const kGermanTexts =
    "Vorw\xE4rtsdrehung|R\xFC"
    "ckw\xE4rtsdrehung|Film: \"R\xE4"
    "chende Flieger\"|3D-Film: \"M\xE4usegeschichten\"|Start aufw\xE4rts|Start abw\xE4rts|"
    "Linearmotorstart|Film: \"Nervenkitzel\"|3D-Film: \"Sturmj\xE4ger\"|"
    "3D-Film: \"Weltraumr\xE4uber\"|Langsamer Stil|Zirkusmusik 1|Zirkusmusik 2";
const char* const kDutchTexts =
    "Voorwaartse rotatie|Achterwaartse rotatie|Film: \"Wrekende Vliegers\"|"
    "3D-film: \"Muizenverhalen\"|Lancering omhoog|Lancering omlaag|Lineaire lancering|"
    "Film: \"Sensatiezoekers\"|3D-film: \"Stormjagers\"|3D-film: \"Ruimterovers\"|"
    "Langzame stijl|Circusmuziek 1|Circusmuziek 2";

std::vector<std::string> SplitTexts(const char* joined) {
    std::vector<std::string> texts(1);
    for (const char* c = joined; *c != 0; ++c) {
        if (*c == '|') {
            texts.emplace_back();
        } else {
            texts.back() += *c;
        }
    }
    return texts;
}

struct ProtectableRegion {
    const char* name;
    bool relative;
    std::uint32_t begin, end;
};

// Regions that --fail-writes can protect; the pages around them go with them.
const ProtectableRegion kProtectableRegions[] = {
    {"date", true, kDate, kDate + 4},
    {"map", true, kMapStore, kMapStore + kMapSlots* kMapElementSize},
    // One page halfway through the store: a whole-map walk fails in its middle.
    {"map-middle", true, kMapStore + kMapSlots / 2 * kMapElementSize,
     kMapStore + kMapSlots / 2 * kMapElementSize + 1},
    {"peeps", true, kPeeps, kPeeps + kPeepSlots* kPeepSize},
    {"park", true, kPeepListHead, kInterestRate + 1},
    {"rides", true, kRides, kRides + kRideSize* kRideSlots},
    {"news", true, kWeather, kDataEnd},
    {"weather-hook", false, kWeatherHook, kWeatherHook + 4},
    {"land-tool", false, kLandToolSize, kLandToolSize + 1},
};

constexpr std::uint32_t kPage = 0x1000;

}  // namespace

const BuildLayout& LayoutOf(Build build) { return kLayouts[static_cast<int>(build)]; }

bool ParseBuild(const std::string& option, Build& build) {
    for (int i = 0; i < 4; ++i) {
        if (option == kLayouts[i].option) {
            build = static_cast<Build>(i);
            return true;
        }
    }
    return false;
}

std::uint32_t CGameImage::Begin() { return reinterpret_cast<std::uintptr_t>(g_gameMemory); }
std::uint32_t CGameImage::End() { return Begin() + sizeof(g_gameMemory); }

void CGameImage::PutBytes(std::uint32_t address, const void* data, std::uint32_t length) {
    if (IsProtected(address, length)) return;
    // Told first: a trainer's write that this one overwrites before the view looks is still
    // seen as the trainer's.
    if (m_pOwnWrites != nullptr) m_pOwnWrites->OwnWrite(address, data, length);
    std::memcpy(reinterpret_cast<void*>(address), data, length);
}

std::string CGameImage::GetText(std::uint32_t address, std::uint32_t maxLength) const {
    const char* text = reinterpret_cast<const char*>(address);
    return std::string(text, strnlen(text, maxLength));
}

void CGameImage::Lay(Build build) {
    m_pLayout = &LayoutOf(build);
    std::memset(g_gameMemory, 0, sizeof(g_gameMemory));
    LayCashCode();
    LayLandTools();
    LayShowTexts();
}

// The game reads its cash through "xor eax, K; rol eax, 13; sub eax, ebx; jo ...". The same
// sequence stands in three other places before it, which the trainer counts past.
void CGameImage::LayCashCode() {
    // Assembled here, so that the sequence stands nowhere else in the image.
    const std::uint32_t key = 0xF4EC9621;
    std::uint8_t code[12] = {0x35, 0, 0, 0, 0, 0xC1, 0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
    std::memcpy(code + 1, &key, 4);
    std::memcpy(m_cashCode, code, sizeof(code));
    const std::uint32_t site = m_pLayout->cashCode;
    for (std::uint32_t before : {0x1C0u, 0x120u, 0x60u, 0u}) {
        std::memcpy(reinterpret_cast<void*>(site - before), code, sizeof(code));
    }
}

// Seven tool records, each a header and its size byte; the land tool is the last one.
void CGameImage::LayLandTools() {
    const std::uint8_t sizes[7] = {3, 1, 2, 5, 1, 4, 1};
    for (int tool = 0; tool < 7; ++tool) {
        std::uint32_t record = kLandToolSize - 8 - 0x20 * static_cast<std::uint32_t>(6 - tool);
        std::uint16_t header[4] = {0, 0xFFFF, 26, 0};
        std::memcpy(reinterpret_cast<void*>(record), header, sizeof(header));
        *reinterpret_cast<std::uint8_t*>(record + 8) = sizes[tool];
    }
}

void CGameImage::LayShowTexts() {
    const std::uint32_t shows = m_pLayout->showTexts;
    const std::uint32_t music = m_pLayout->musicTexts;
    auto place = [](const std::string& text, std::uint32_t at) {
        std::memcpy(reinterpret_cast<void*>(at), text.data(), text.size());
    };
    if (m_pLayout->englishTexts) {
        std::vector<std::string> texts = SplitTexts(kEnglishTexts);
        // Each text ends in a zero byte; some are placed by where that zero lies.
        auto placeEnding = [&](const std::string& text, std::uint32_t end) {
            place(text, end - static_cast<std::uint32_t>(text.size()));
        };
        const std::uint32_t showAt[5] = {shows, shows + 26, shows + 100, shows + 122, shows + 147};
        placeEnding(texts[0], shows - 0x30);
        placeEnding(texts[1], shows - 1);
        placeEnding(texts[4], shows + 62);
        placeEnding(texts[5], shows + 78);
        placeEnding(texts[6], shows + 99);
        placeEnding(texts[10], music - 1);
        const int showIndex[5] = {2, 3, 7, 8, 9};
        for (int i = 0; i < 5; ++i) {
            place(texts[showIndex[i]], showAt[i]);
            m_showText[i] = showAt[i];
        }
        place(texts[11], music);
        place(texts[12], music + 15);
        m_showText[5] = music;
        m_showText[6] = music + 15;
        return;
    }
    // The other languages' texts lie one after the other.
    std::vector<std::string> texts =
        SplitTexts(m_pLayout->name[0] == 'G' ? kGermanTexts : kDutchTexts);
    const int showIndex[kShowTextCount] = {2, 3, 7, 8, 9, 11, 12};
    std::uint32_t at = shows - 0x40;
    std::uint32_t addressOf[13] = {};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        place(texts[i], at);
        addressOf[i] = at;
        at += static_cast<std::uint32_t>(texts[i].size()) + 1;
    }
    for (int i = 0; i < kShowTextCount; ++i) m_showText[i] = addressOf[showIndex[i]];
}

bool CGameImage::ProtectPages(std::uint32_t begin, std::uint32_t end) {
    begin &= ~(kPage - 1);
    end = (end + kPage - 1) & ~(kPage - 1);
    DWORD old = 0;
    if (!VirtualProtect(reinterpret_cast<void*>(begin), end - begin, PAGE_READONLY, &old)) {
        return false;
    }
    m_protected.push_back({begin, end});
    return true;
}

bool CGameImage::Protect(const std::string& region) {
    for (const ProtectableRegion& candidate : kProtectableRegions) {
        if (region != candidate.name) continue;
        std::uint32_t offset = candidate.relative ? Base() : 0;
        return ProtectPages(candidate.begin + offset, candidate.end + offset);
    }
    if (region == "cash-code") return ProtectPages(m_pLayout->cashCode, m_pLayout->cashCode + 12);
    if (region == "shows") return ProtectPages(m_showText[0], m_showText[kShowTextCount - 1] + 16);
    return false;
}

std::string CGameImage::ProtectableRegionNames() {
    std::string names;
    for (const ProtectableRegion& region : kProtectableRegions) {
        names += region.name;
        names += ", ";
    }
    return names + "cash-code, shows";
}

bool CGameImage::IsProtectable(const std::string& region) {
    return std::any_of(std::begin(kProtectableRegions), std::end(kProtectableRegions),
                       [&](const ProtectableRegion& r) { return region == r.name; }) ||
           region == "cash-code" || region == "shows";
}

bool CGameImage::IsProtected(std::uint32_t address, std::uint32_t length) const {
    return std::any_of(m_protected.begin(), m_protected.end(), [&](const Range& range) {
        return address < range.end && address + length > range.begin;
    });
}

}  // namespace sim
