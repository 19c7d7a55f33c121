/*
 * Carries a command id from the frame window to the first object that takes it, and builds the
 * window with the document and view behind it. OpenNewDocument readies the document and links the
 * view to it before LoadFrame reads the title and creates the window. A menu choice enters at
 * OnMenuCommand, which asks the update route for the item's state and only then uses the command
 * route. The command, update and handler queries walk the same order, so a change to one belongs
 * in all three.
 */
#include "framework/FrameWnd.h"

#include "framework/Platform.h"
#include "framework/WinApp.h"
#include "framework/CommandBracket.h"

namespace {

// Stands in for the menu item while a command is checked once more before it runs: only
// Enable counts.
class CTestCmdUI : public CCmdUI {
public:
    explicit CTestCmdUI(int id) : CCmdUI(id) {}
    bool m_bEnabled = true;

protected:
    void DoEnable(bool bOn) override { m_bEnabled = bOn; }
};

}  // namespace

bool CDocument::OnNewDocument() {
    m_strTitle = "Untitled";
    return true;
}

bool CView::PreCreateWindow(tarvix::CreateStruct&) { return true; }

void CView::OnPaint(tarvix::IViewDC&) {}

// The walk ends at the first true. The base class is called by name because a plain OnCommand here
// would call this override again.
bool CFrameWnd::OnCommand(int id) {
    if (m_pView != nullptr) {
        if (m_pView->OnCommand(id)) return true;
        if (m_pView->GetDocument() != nullptr && m_pView->GetDocument()->OnCommand(id)) {
            return true;
        }
    }
    if (CCmdTarget::OnCommand(id)) return true;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCommand(id);
}

bool CFrameWnd::OnUpdateCommand(int id, CCmdUI& cmdUI) {
    if (m_pView != nullptr) {
        if (m_pView->OnUpdateCommand(id, cmdUI)) return true;
        if (m_pView->GetDocument() != nullptr &&
            m_pView->GetDocument()->OnUpdateCommand(id, cmdUI)) {
            return true;
        }
    }
    if (CCmdTarget::OnUpdateCommand(id, cmdUI)) return true;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnUpdateCommand(id, cmdUI);
}

bool CFrameWnd::HasCommandHandler(int id) const {
    if (m_pView != nullptr) {
        if (m_pView->HasCommandHandler(id)) return true;
        if (m_pView->GetDocument() != nullptr && m_pView->GetDocument()->HasCommandHandler(id)) {
            return true;
        }
    }
    if (CCmdTarget::HasCommandHandler(id)) return true;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->HasCommandHandler(id);
}

void CFrameWnd::OnMenuCommand(int id) {
    if (id == 0) return;
    // A message box's own loop still delivers the window's messages: no command starts inside
    // another's box, nor after the program has decided to quit.
    if (!tarvix::CanStartCommand()) return;
    // Starts out enabled, so a command that no update handler answers still runs.
    CTestCmdUI state(id);
    OnUpdateCommand(id, state);
    if (!state.m_bEnabled) return;
    tarvix::CCommandBracket command;
    OnCommand(id);
}

bool CFrameWnd::PreCreateWindow(tarvix::CreateStruct&) { return true; }

bool CFrameWnd::LoadFrame(int resourceId, CView& view) {
    tarvix::CreateStruct cs;
    // Filled in before PreCreateWindow, so that an override can clear kFwsAddToTitle and keep a
    // name of its own in cs.
    cs.style = tarvix::kWsOverlappedWindow | tarvix::kFwsAddToTitle;
    if (!PreCreateWindow(cs)) return false;
    if (cs.style & tarvix::kFwsAddToTitle) {
        // The framework's title: the document's name, then the application's.
        CWinApp* pApp = AfxGetApp();
        std::string document =
            view.GetDocument() != nullptr ? view.GetDocument()->GetTitle() : std::string();
        // A new document in an application named App gives "Untitled - App".
        cs.name = document + " - " + (pApp != nullptr ? pApp->m_strAppName : std::string());
    }
    tarvix::CreateStruct viewCs;
    viewCs.style = 0;
    if (!view.PreCreateWindow(viewCs)) return false;
    // Set ahead of CreateFrame, so that a command routed during creation already finds the view.
    // It is cleared again on failure, because the caller still owns the view and may destroy it.
    m_pView = &view;
    m_pWindow = tarvix::WindowPort().CreateFrame(*this, cs, resourceId, view);
    if (m_pWindow == nullptr) {
        m_pView = nullptr;
        return false;
    }
    return true;
}

void CFrameWnd::OnHelpIndex() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !tarvix::ShellPort().OpenAddress(pApp->m_strHelpFilePath)) {
        tarvix::ShellPort().Beep();
    }
}

CFrameWnd* CSingleDocTemplate::OpenNewDocument() {
    std::unique_ptr<CDocument> document = m_newDocument();
    if (!document->OnNewDocument()) return nullptr;
    std::unique_ptr<CView> view = m_newView();
    view->SetDocument(document.get());
    std::unique_ptr<CFrameWnd> frame = m_newFrame();
    // On failure the locals go in reverse order, frame, view, document, and the members keep what
    // they held.
    if (!frame->LoadFrame(m_nResourceId, *view)) return nullptr;
    m_pDocument = std::move(document);
    m_pView = std::move(view);
    m_pFrame = std::move(frame);
    return m_pFrame.get();
}
