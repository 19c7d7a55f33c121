#pragma once
// SimPark's game memory: one array in its own image, so that the game's data lies at the build's
// fixed addresses, as it does in the game. Everything SimPark changes goes through Put, which
// leaves protected pages alone.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sim {

enum class Build { kUK, kUS, kGerman, kDutch };

// Where a build keeps the things the trainer looks for.
struct BuildLayout {
    const char* option;  // --version=<option>
    const char* name;
    std::uint32_t dataBase;    // relative address 0
    std::uint32_t cashCode;    // the instruction that yields the cash amount
    std::uint32_t showTexts;   // the first of the five show texts
    std::uint32_t musicTexts;  // the first of the two music texts
    bool englishTexts;         // the texts the trainer's signatures end in are there
};

const BuildLayout& LayoutOf(Build build);

// Told of each write SimPark makes itself, before it is made, so that a change from outside can
// be told apart (and is not lost under SimPark's own write).
class IOwnWrites {
public:
    virtual ~IOwnWrites() = default;
    virtual void OwnWrite(std::uint32_t address, const void* data, std::uint32_t length) = 0;
};
bool ParseBuild(const std::string& option, Build& build);

// Widths of the seven show and film texts, as they lie in the game.
constexpr int kShowTextCount = 7;
constexpr std::uint8_t kShowTextWidth[kShowTextCount] = {25, 22, 21, 24, 24, 14, 14};

class CGameImage {
public:
    // The whole array; [Begin, End) in process addresses.
    static std::uint32_t Begin();
    static std::uint32_t End();

    void Lay(Build build);
    const BuildLayout& Layout() const { return *m_pLayout; }
    std::uint32_t Base() const { return m_pLayout->dataBase; }

    // Absolute access.
    template <typename T>
    T Get(std::uint32_t address) const {
        T value;
        std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof(T));
        return value;
    }
    template <typename T>
    void Put(std::uint32_t address, T value) {
        if (IsProtected(address, sizeof(T))) return;
        if (m_pOwnWrites != nullptr) m_pOwnWrites->OwnWrite(address, &value, sizeof(T));
        std::memcpy(reinterpret_cast<void*>(address), &value, sizeof(T));
    }
    void PutBytes(std::uint32_t address, const void* data, std::uint32_t length);
    std::string GetText(std::uint32_t address, std::uint32_t maxLength) const;

    // Access relative to the data base.
    template <typename T>
    T Rel(std::uint32_t offset) const {
        return Get<T>(Base() + offset);
    }
    template <typename T>
    void SetRel(std::uint32_t offset, T value) {
        Put<T>(Base() + offset, value);
    }

    // Makes the pages of a named region refuse writes from other processes as well as ours.
    // Names: see kProtectableRegions in the definition. False for an unknown name.
    bool Protect(const std::string& region);
    static std::string ProtectableRegionNames();
    static bool IsProtectable(const std::string& region);
    bool IsProtected(std::uint32_t address, std::uint32_t length) const;

    void TellOwnWrites(IOwnWrites* pOwnWrites) { m_pOwnWrites = pOwnWrites; }

    // The build's own bytes at the cash site.
    const std::uint8_t* CashCode() const { return m_cashCode; }
    // Where the seven show and film texts lie in this build.
    std::uint32_t ShowText(int index) const { return m_showText[index]; }

private:
    void LayCashCode();
    void LayLandTools();
    void LayShowTexts();
    bool ProtectPages(std::uint32_t begin, std::uint32_t end);

    struct Range {
        std::uint32_t begin, end;
    };
    const BuildLayout* m_pLayout = nullptr;
    IOwnWrites* m_pOwnWrites = nullptr;
    std::vector<Range> m_protected;
    std::uint32_t m_showText[kShowTextCount] = {};
    std::uint8_t m_cashCode[12] = {};
};

extern CGameImage theImage;

}  // namespace sim
