#pragma once
// Lets the user pick the game version when the scan cannot find the data base.
#include "framework/Dialog.h"

class CVersionDlg : public CDialog {
public:
    CVersionDlg();

private:
    void OnUsVersion();
    void OnUkVersion();
    void OnGermanVersion();
    void OnDutchVersion();
    void OnVersionOk();
};
