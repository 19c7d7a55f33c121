#pragma once
// The single-document shell: document, view, frame window and the template that makes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/CmdTarget.h"
#include "framework/WindowPort.h"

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
