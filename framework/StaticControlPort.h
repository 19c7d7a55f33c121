#pragma once
// The static control port: what the platform does for a static control that draws and clicks
// for itself, and the colour request's device context.
#include <cstdint>
#include <string>

class CDialog;
class CStatic;

namespace tarvix {

using ControlHandle = std::uintptr_t;  // 0: no control
using FontHandle = std::uintptr_t;     // 0: no font

// Static control styles; the platform's values.
constexpr std::uint32_t kSsLeft = 0x0000;
constexpr std::uint32_t kSsCenter = 0x0001;
constexpr std::uint32_t kSsRight = 0x0002;
constexpr std::uint32_t kSsIcon = 0x0003;
constexpr std::uint32_t kSsNoPrefix = 0x0080;
constexpr std::uint32_t kSsNotify = 0x0100;

constexpr unsigned kCtlColorStatic = 6;

// The colour request's device context.
class IControlDC {
public:
    virtual ~IControlDC() = default;
    virtual void SelectFont(FontHandle font) = 0;
    virtual void SetTextColor(std::uint32_t colorRef) = 0;
    virtual void SetTransparentBackground() = 0;
};

// What a colour request answers: leave the colours to the platform, or the stock hollow brush.
enum class CtlColorBrush { Default, Hollow };

class IStaticControlPort {
public:
    virtual ~IStaticControlPort() = default;
    // Routes the colour requests and clicks of `parent`'s control `id` to `control`; 0 when the
    // dialog has no such control.
    virtual ControlHandle Subclass(CDialog& parent, int id, CStatic& control) = 0;
    virtual void Unsubclass(ControlHandle control) = 0;
    virtual std::uint32_t GetStyle(ControlHandle control) = 0;
    virtual void SetStyle(ControlHandle control, std::uint32_t style) = 0;
    virtual std::string GetWindowText(ControlHandle control) = 0;
    // The control's own font (the dialog's when it has none), underlined.
    virtual FontHandle CreateUnderlinedFont(ControlHandle control) = 0;
    virtual void DeleteFont(FontHandle font) = 0;
    // Invalidates the whole control, erasing its background.
    virtual void Invalidate(ControlHandle control) = 0;
};

}  // namespace tarvix
