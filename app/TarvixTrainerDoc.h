#pragma once
// The document the single-document shell needs; it holds nothing and is never saved.
#include "framework/FrameWnd.h"

class CTarvixTrainerDoc : public CDocument {
public:
    bool OnNewDocument() override;
};
