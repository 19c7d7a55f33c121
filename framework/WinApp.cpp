/*
 * Carries the program from its command line to its exit code. SetModule stores the module's path
 * and arguments, ParseCommandLine feeds those arguments one at a time to a CCommandLineInfo, and
 * ProcessShellCommand turns the result into a main window. Run then alternates idle calls with
 * messages until the quit message. The constructor registers the object in one global pointer,
 * through which AfxGetApp hands it out.
 */
#include "framework/WinApp.h"

#include "framework/CommandBracket.h"

namespace {

CWinApp* g_pApp = nullptr;

// The module's file name without directory and extension.
std::string BaseName(const std::string& path) {
    // Taking the directory off first keeps a dot in a directory name from passing for the
    // extension: "a.b/tool" gives "tool", and "a/tool.v2.exe" gives "tool.v2".
    std::string::size_type slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string::size_type dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The help page lies beside the program, named as it is.
std::string HelpFilePath(const std::string& modulePath) {
    std::string::size_type slash = modulePath.find_last_of("\\/");
    std::string::size_type dot = modulePath.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "a.b/tool" stays whole and becomes
    // "a.b/tool.html", while "a/tool.exe" becomes "a/tool.html".
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? modulePath
                           : modulePath.substr(0, dot);
    return stem + ".html";
}

}  // namespace

void CCommandLineInfo::ParseParam(const std::string& param, bool bFlag, bool) {
    if (bFlag) {
        std::string flag;
        for (char c : param) flag += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (flag == "p") {
            m_nShellCommand = FilePrint;
        } else if (flag == "pt") {
            m_nShellCommand = FilePrintTo;
        } else if (flag == "dde") {
            m_nShellCommand = FileDDE;
        } else if (flag == "unregister" || flag == "unregserver") {
            m_nShellCommand = AppUnregister;
        } else if (flag == "embedding") {
            m_bRunEmbedded = true;
        } else if (flag == "automation") {
            m_bRunAutomated = true;
        }
        // A flag that matched nothing is ignored, and no flag is ever taken for the file name.
        return;
    }
    if (m_strFileName.empty()) {
        m_strFileName = param;
        // Only the default command gives way to opening: "/p x" stays FilePrint, with x as its
        // file.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    }
}

CWinApp::CWinApp(const char* appName) : m_pPreviousApp(g_pApp) {
    if (appName != nullptr) m_strAppName = appName;
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // An application made for a while (a test's) gives the program's back.
    if (g_pApp == this) g_pApp = m_pPreviousApp;
}

CWinApp* AfxGetApp() { return g_pApp; }

void CWinApp::SetModule(const std::string& modulePath, std::vector<std::string> arguments) {
    if (m_strAppName.empty()) m_strAppName = BaseName(modulePath);
    m_strHelpFilePath = HelpFilePath(modulePath);
    m_arguments = std::move(arguments);
}

bool CWinApp::InitInstance() { return true; }

// After an idle count of 0 it asks for one more call, and at 1 it stops, so the loop can go to
// sleep.
bool CWinApp::OnIdle(long count) { return count < 1; }

int CWinApp::ExitInstance() { return m_nExitCode; }

int CWinApp::Run(tarvix::IMessagePump& pump) {
    bool bIdle = true;
    long idleCount = 0;
    for (;;) {
        while (bIdle && !pump.HasMessage()) {
            // Declared outside the inner block so that the bracket closes before the wait below;
            // otherwise the shared hold would last through it.
            bool more = false;
            {
                tarvix::CCommandBracket pass;  // the freezes due in one pass share one hold
                more = OnIdle(idleCount++);
            }
            if (!more) {
                bIdle = false;
            } else {
                pump.WaitForMessage(IdleWaitMs());
            }
        }
        do {
            // With the idle work done and the queue empty, the loop sleeps in this call.
            if (!pump.PumpMessage()) {
                // Stored before ExitInstance runs, because the base version returns this member.
                m_nExitCode = pump.ExitCode();
                return ExitInstance();
            }
            // Asked straight after the pump, since the answer concerns the last message only. A
            // caret blink leaves bIdle as it was and so starts no new round.
            if (pump.IsIdleMessage()) {
                bIdle = true;
                idleCount = 0;
            }
        } while (pump.HasMessage());
    }
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    // There is room for one template: adding another destroys the one before.
    m_pDocTemplate = std::move(docTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& cmdInfo) {
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const std::string& argument = m_arguments[i];
        bool bFlag = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
        cmdInfo.ParseParam(bFlag ? argument.substr(1) : argument, bFlag,
                           i + 1 == m_arguments.size());
    }
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& cmdInfo) {
    switch (cmdInfo.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
        case CCommandLineInfo::FileOpen:
            // The document holds nothing and reads no file: a named one opens empty as well.
            if (m_pDocTemplate == nullptr) return false;
            m_pMainWnd = m_pDocTemplate->OpenNewDocument();
            return m_pMainWnd != nullptr;
        case CCommandLineInfo::FileNothing:
            return true;
        default:
            // Printing, DDE and unregistering end the program once done; there is none of it.
            return false;
    }
}

void CWinApp::OnAppExit() {
    // Run is not stopped directly: closing the main window leads to the quit message that ends it.
    // With no window yet, the command does nothing.
    if (m_pMainWnd != nullptr && m_pMainWnd->Window() != nullptr) m_pMainWnd->Window()->Close();
}
