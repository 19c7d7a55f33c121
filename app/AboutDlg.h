#pragma once
// The About box: the program's name and version, the game build it was tested on, and a link
// to the trainer's web site.
#include "app/StaticLink.h"
#include "framework/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CStaticLink m_homePageLink;

protected:
    bool OnInitDialog() override;
};
