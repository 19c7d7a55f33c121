#pragma once
// The single-document shell: document, view, frame window and the template that makes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/CmdTarget.h"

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

}  // namespace tarvix

class CFrameWnd;

class CDocument : public CCmdTarget {
public:
    virtual bool OnNewDocument();
    const std::string& GetTitle() const { return m_strTitle; }

private:
    std::string m_strTitle;
};

class CView : public CCmdTarget {
public:
    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* pDocument) { m_pDocument = pDocument; }

    virtual bool PreCreateWindow(tarvix::CreateStruct& cs);
    // The form's template, or 0 for a view that is no form.
    virtual int TemplateId() const { return 0; }
    virtual void OnPaint(tarvix::IViewDC& dc);

private:
    CDocument* m_pDocument = nullptr;
};

// A view laid out by a dialog template.
class CFormView : public CView {
public:
    explicit CFormView(int templateId) : m_nTemplateId(templateId) {}
    int TemplateId() const override { return m_nTemplateId; }

private:
    int m_nTemplateId;
};

namespace tarvix {

class IWindowPort {
public:
    virtual ~IWindowPort() = default;
    // Creates the frame's window from `cs`, with the menu and icon of `resourceId`, and the
    // view inside it; null when either cannot be created.
    virtual std::unique_ptr<IFrameWindow> CreateFrame(CFrameWnd& frame,
                                                      const CreateStruct& cs,
                                                      int resourceId, CView& view) = 0;
};

IWindowPort& WindowPort();
void InstallWindowPort(IWindowPort* port);

}  // namespace tarvix

class CFrameWnd : public CCmdTarget {
public:
    // Routing: the view (and its document), then the frame itself, then the application.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& cmdUI) override;
    bool HasCommandHandler(int id) const override;

    // A menu command from the window: run only when no update handler has disabled it since
    // the menu was drawn, no message box is open and the program is not quitting.
    void OnMenuCommand(int id);

    // Creates the window with `resourceId`'s menu and icon, and `view` inside it.
    bool LoadFrame(int resourceId, CView& view);
    virtual bool PreCreateWindow(tarvix::CreateStruct& cs);

    tarvix::IFrameWindow* Window() const { return m_pWindow.get(); }
    CView* GetActiveView() const { return m_pView; }
    bool m_bAutoMenuEnable = true;

protected:
    // Opens the application's help file; a beep when it cannot be opened.
    void OnHelpIndex();

private:
    std::unique_ptr<tarvix::IFrameWindow> m_pWindow;
    CView* m_pView = nullptr;
};

// Makes the one document, frame and view of the program.
class CSingleDocTemplate {
public:
    template <class TDoc, class TFrame, class TView>
    static std::unique_ptr<CSingleDocTemplate> Create(int resourceId) {
        return std::unique_ptr<CSingleDocTemplate>(new CSingleDocTemplate(
            resourceId, [] { return std::make_unique<TDoc>(); },
            [] { return std::make_unique<TFrame>(); },
            [] { return std::make_unique<TView>(); }));
    }

    // The empty document in a new frame and view; null when any of them fails.
    CFrameWnd* OpenNewDocument();
    CDocument* Document() const { return m_pDocument.get(); }

private:
    CSingleDocTemplate(int resourceId, std::function<std::unique_ptr<CDocument>()> newDocument,
                       std::function<std::unique_ptr<CFrameWnd>()> newFrame,
                       std::function<std::unique_ptr<CView>()> newView)
        : m_nResourceId(resourceId),
          m_newDocument(std::move(newDocument)),
          m_newFrame(std::move(newFrame)),
          m_newView(std::move(newView)) {}

    int m_nResourceId;
    std::function<std::unique_ptr<CDocument>()> m_newDocument;
    std::function<std::unique_ptr<CFrameWnd>()> m_newFrame;
    std::function<std::unique_ptr<CView>()> m_newView;
    // The view and the document outlive nothing that points at them: the frame goes first.
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CView> m_pView;
    std::unique_ptr<CFrameWnd> m_pFrame;
};
