#pragma once
// Security attributes that let only the current user's own processes at an object, never
// inherited: for the game's turn and the hold record shared with the guardian.

struct _SECURITY_ATTRIBUTES;

class CUserOnlySecurity {
public:
    CUserOnlySecurity();
    ~CUserOnlySecurity();
    CUserOnlySecurity(const CUserOnlySecurity&) = delete;
    CUserOnlySecurity& operator=(const CUserOnlySecurity&) = delete;

    // Attributes with a DACL for the user alone (the system's alone where the user's SID
    // cannot be had), not inheritable.
    _SECURITY_ATTRIBUTES* Attributes();

private:
    void* m_descriptor = nullptr;  // LocalAlloc'd by the SDDL conversion
    alignas(8) unsigned char m_attributes[16] = {};
};
