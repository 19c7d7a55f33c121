#pragma once
// The frame and view windows on Win32, the menu's command-update pass, and the message queue.
#include <windows.h>

#include <memory>

#include "framework/FrameWnd.h"
#include "framework/WinApp.h"

// The main window once created, else null; the owner of every dialog.
HWND Win32MainWindow();

class CWin32WindowPort : public tarvix::IWindowPort {
public:
    explicit CWin32WindowPort(HINSTANCE hInstance) : m_hInstance(hInstance) {}

    std::unique_ptr<tarvix::IFrameWindow> CreateFrame(CFrameWnd& frame,
                                                      const tarvix::CreateStruct& cs,
                                                      int resourceId, CView& view) override;

private:
    HINSTANCE m_hInstance;
};

class CWin32MessagePump : public tarvix::IMessagePump {
public:
    bool HasMessage() override;
    void WaitForMessage(std::uint32_t timeoutMs) override;
    bool PumpMessage() override;
    bool IsIdleMessage() override;
    int ExitCode() override { return m_nExitCode; }

private:
    MSG m_msgCur = {};
    POINT m_ptLastMouse = {-1, -1};
    WPARAM m_lastMouseKeys = 0;
    UINT m_lastMouseMessage = 0;
    int m_nExitCode = 0;
};
