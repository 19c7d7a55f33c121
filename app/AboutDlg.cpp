/*
 * Runs a modal dialog whose link control is hooked up and given its address before the base class
 * initialises.
 */
#include "app/AboutDlg.h"

#include "res/TrainerAddresses.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

bool CAboutDlg::OnInitDialog() {
    m_homePageLink.SubclassDlgItem(IDC_HOMEPAGE_LINK, *this);
    m_homePageLink.m_link = TARVIX_WEB_SITE_ADDRESS;
    return CDialog::OnInitDialog();
}
