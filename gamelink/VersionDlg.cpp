/*
 * The constructor ties each button's click to a handler, and the version handlers store their
 * choice in g_nGameVersion at once, before OK. The last one clicked stands; with none clicked, the
 * handlers leave the earlier value as it was.
 */
#include "gamelink/VersionDlg.h"

#include "gamelink/AddressSignatureTable.h"
#include "res/resource.h"

CVersionDlg::CVersionDlg() : CDialog(IDD_VERSION) {
    MapNotification(IDC_US_VERSION, tarvix::kBnClicked, &CVersionDlg::OnUsVersion);
    MapNotification(IDC_UK_VERSION, tarvix::kBnClicked, &CVersionDlg::OnUkVersion);
    MapNotification(IDC_GERMAN_VERSION, tarvix::kBnClicked, &CVersionDlg::OnGermanVersion);
    MapNotification(IDC_DUTCH_VERSION, tarvix::kBnClicked, &CVersionDlg::OnDutchVersion);
    MapNotification(IDC_OK_VERSION, tarvix::kBnClicked, &CVersionDlg::OnVersionOk);
}

void CVersionDlg::OnUsVersion() { g_nGameVersion = kVersionUS; }
void CVersionDlg::OnUkVersion() { g_nGameVersion = kVersionUK; }
void CVersionDlg::OnGermanVersion() { g_nGameVersion = kVersionGerman; }
void CVersionDlg::OnDutchVersion() { g_nGameVersion = kVersionDutch; }
// Stores nothing itself: the choice is already in the global.
void CVersionDlg::OnVersionOk() { OnOK(); }
