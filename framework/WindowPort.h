#pragma once
// The window port: what the platform makes of a frame and its view, and what it paints with.
#include <cstdint>
#include <memory>
#include <string>

class CFrameWnd;
class CView;

namespace tarvix {

// Window styles the portable code sets; the platform's own values.
constexpr std::uint32_t kWsOverlappedWindow = 0x00CF0000;
constexpr std::uint32_t kWsCaption = 0x00C00000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsThickFrame = 0x00040000;
constexpr std::uint32_t kWsMinimizeBox = 0x00020000;
// The frame style bit that puts the document's name into the title.
constexpr std::uint32_t kFwsAddToTitle = 0x00008000;
constexpr int kCwUseDefault = static_cast<int>(0x80000000u);
constexpr int kSwShowNormal = 1;

// The creation fields a window's PreCreateWindow may change. The size is in pixels at 96 DPI:
// the window port scales it to the window's DPI, keeping the window's top right corner.
struct CreateStruct {
    std::uint32_t style = 0;
    int x = kCwUseDefault;
    int y = kCwUseDefault;
    int cx = kCwUseDefault;
    int cy = kCwUseDefault;
    std::string name;
};

// What a view paints with: the platform draws, the view says what.
class IViewDC {
public:
    virtual ~IViewDC() = default;
    // Stretches the given part of bitmap resource `bitmapId` onto the view; draws nothing when
    // the bitmap cannot be loaded.
    virtual void StretchBitmap(int bitmapId, int srcX, int srcY, int srcWidth, int srcHeight,
                               int dstX, int dstY, int dstWidth, int dstHeight) = 0;
};

// The frame's window once created.
class IFrameWindow {
public:
    virtual ~IFrameWindow() = default;
    virtual void Show(int showCommand) = 0;
    virtual void Update() = 0;
    // As the close box: destroys the window, and the main window's end ends the message loop.
    virtual void Close() = 0;
    virtual std::string Title() = 0;
};

class IWindowPort {
public:
    virtual ~IWindowPort() = default;
    // Creates the frame's window from `cs`, with the menu and icon of `resourceId`, and the
    // view inside it; null when either cannot be created.
    virtual std::unique_ptr<IFrameWindow> CreateFrame(CFrameWnd& frame, const CreateStruct& cs,
                                                      int resourceId, CView& view) = 0;
};

}  // namespace tarvix
