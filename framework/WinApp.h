#pragma once
// The application object's base: start-up, the message loop with its idle calls, and the exit
// command's handler.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/CmdTarget.h"
#include "framework/FrameWnd.h"

namespace tarvix {

// How long the loop waits, unless the application knows better, for a message before it calls
// an idle handler that asked to be called again: an idle program uses next to no processor time.
constexpr std::uint32_t kIdleRepeatWaitMs = 15;
constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;

// The thread's message queue.
class IMessagePump {
public:
    virtual ~IMessagePump() = default;
    // True when a message is waiting; takes none.
    virtual bool HasMessage() = 0;
    // Waits until a message is waiting or `timeoutMs` have passed.
    virtual void WaitForMessage(std::uint32_t timeoutMs) = 0;
    // Takes the next message, waiting for one, and dispatches it. False for the quit message.
    virtual bool PumpMessage() = 0;
    // Whether the message last pumped starts a new round of idle calls (a mouse move that did
    // not move, a paint or a caret blink does not).
    virtual bool IsIdleMessage() = 0;
    // The quit message's exit code.
    virtual int ExitCode() = 0;
};

}  // namespace tarvix

// The shell command that the command line asks for.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing };

    // One argument as the parser meets it, its leading '/' or '-' taken off a flag.
    virtual void ParseParam(const std::string& param, bool bFlag, bool bLast);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
};

class CWinApp : public CCmdTarget {
public:
    // With no name given, the application is named after its module.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // From the entry point, before InitInstance: the module's path and the arguments.
    void SetModule(const std::string& modulePath, std::vector<std::string> arguments);

    virtual bool InitInstance();
    // count: idle calls since the last message. True asks for another call while the queue
    // stays empty.
    virtual bool OnIdle(long count);
    // After an idle call that asked for another: the longest wait for a message before it.
    virtual std::uint32_t IdleWaitMs() { return tarvix::kIdleRepeatWaitMs; }
    virtual int ExitInstance();

    // The message loop: idle calls while the queue is empty, until the quit message.
    int Run(tarvix::IMessagePump& pump);

    CFrameWnd* m_pMainWnd = nullptr;
    std::string m_strAppName;
    std::string m_strHelpFilePath;

protected:
    // The controls already have the 3-D look on every platform the program runs on.
    void Enable3dControls() {}
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    void ParseCommandLine(CCommandLineInfo& cmdInfo);
    // Carries out the shell command; false ends the program.
    bool ProcessShellCommand(const CCommandLineInfo& cmdInfo);

    // Closes the main window; the application maps it to its own exit command.
    void OnAppExit();

private:
    CWinApp* m_pPreviousApp;
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    std::vector<std::string> m_arguments;
    int m_nExitCode = 0;
};

// The one application object.
CWinApp* AfxGetApp();
