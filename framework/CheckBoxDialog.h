#pragma once
// A dialog of check boxes, one member each: every click stores all of them, so that a Cancel
// keeps the choices too; OK stores them, ends the dialog and applies them.
#include <cstdint>
#include <vector>

#include "framework/Dialog.h"

class CCheckBoxDialog : public CDialog {
public:
    // One check box and the member (0 or 1) it is exchanged with.
    struct Box {
        int id;
        std::int32_t* value;
    };

protected:
    // The boxes are exchanged in the order given.
    CCheckBoxDialog(int templateId, std::vector<Box> boxes);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // What OK does with the choices.
    virtual void Apply() = 0;

private:
    void OnBoxClicked() { UpdateData(true); }

    std::vector<Box> m_boxes;
};
