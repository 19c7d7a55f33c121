/*
 * Forwards the new-document call to the base class and returns its answer.
 */
#include "app/TarvixTrainerDoc.h"

bool CTarvixTrainerDoc::OnNewDocument() { return CDocument::OnNewDocument(); }
