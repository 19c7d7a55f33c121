/*
 * Builds a security descriptor from SDDL text whose one entry names the process token's user, or
 * the system when that SID cannot be read. The constructor makes the descriptor once and the
 * destructor frees it. Attributes() fills a buffer inside the object with a pointer to it, so its
 * result must not be used after the object is gone.
 */
#include "platform/win32/UserOnlySecurity.h"

#include <windows.h>
#include <sddl.h>

#include <cstring>

#include "platform/win32/UniqueHandle.h"
#include <string>

namespace {

// The current user's SID as text, from the process token.
std::string UserSid() {
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return {};
    const CUniqueHandle token(opened);
    // TokenUser writes a TOKEN_USER and, behind it, the SID it points to. A SID takes at most 68
    // bytes, so 256 hold both.
    unsigned char buffer[256] = {};
    DWORD length = 0;
    std::string sid;
    if (GetTokenInformation(token.Get(), TokenUser, buffer, sizeof(buffer), &length)) {
        char* text = nullptr;
        if (ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) {
            sid = text;
            LocalFree(text);
        }
    }
    return sid;
}

}  // namespace

CUserOnlySecurity::CUserOnlySecurity() {
    // The structure takes 12 bytes in a 32-bit build; a 64-bit one needs 24 and stops here.
    static_assert(sizeof(SECURITY_ATTRIBUTES) <= sizeof(m_attributes), "room for the attributes");
    const std::string sid = UserSid();
    // Protected (no inherited entries): all rights for the user, or for the system alone.
    const std::string sddl = "D:P(A;;GA;;;" + (sid.empty() ? std::string("SY") : sid) + ")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                             &descriptor, nullptr)) {
        m_descriptor = descriptor;
    }
}

CUserOnlySecurity::~CUserOnlySecurity() {
    if (m_descriptor != nullptr) LocalFree(m_descriptor);
}

_SECURITY_ATTRIBUTES* CUserOnlySecurity::Attributes() {
    auto* attributes = reinterpret_cast<SECURITY_ATTRIBUTES*>(m_attributes);
    attributes->nLength = sizeof(SECURITY_ATTRIBUTES);
    attributes->lpSecurityDescriptor = m_descriptor;
    attributes->bInheritHandle = FALSE;
    return attributes;
}
