/*
 * Ties each radio button to a handler that stores its version in m_nChosen; OK goes to
 * OnVersionOk, which leaves the pick as it stands, kNoneChosen included.
 */
#include "gamelink/VersionDlg.h"

#include "gamelink/AddressSignatureTable.h"
#include "res/resource.h"

CVersionDlg::CVersionDlg() : CDialog(IDD_VERSION) {
    // The arrow keys click the radio buttons too: a click only notes the pick.
    const struct {
        int id;
        std::int16_t version;
    } radios[] = {{IDC_US_VERSION, kVersionUS},
                  {IDC_UK_VERSION, kVersionUK},
                  {IDC_GERMAN_VERSION, kVersionGerman},
                  {IDC_DUTCH_VERSION, kVersionDutch}};
    for (const auto& radio : radios) {
        // Copied by value into the handler, which runs after the radios array is gone.
        const std::int16_t version = radio.version;
        MapNotification(radio.id, tarvix::kBnClicked, [this, version] { m_nChosen = version; });
    }
    MapNotification(IDC_OK_VERSION, tarvix::kBnClicked, &CVersionDlg::OnVersionOk);
}

void CVersionDlg::OnVersionOk() { OnOK(); }
