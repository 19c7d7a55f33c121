/*
 * Sends a tram with one byte write; a failed attach ends it, a failed write is reported.
 */
#include "guests/Trams.h"

#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"

void SendTram(const Tram& tram) {
    if (!theGameMemory.EnsureAttached(true)) return;
    if (!theGameMemory.WriteByte(kTramGuestsAddress, tram.guests)) {
        theGameMemory.ReportCommandFailure(false);
        return;
    }
    PostParkMessage(tram.arrival);
}
