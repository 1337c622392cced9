// The effect dialogs of weights in rows that must add up to 100 (the weighted grey's three
// weights and offsets, the channel mixer's 3 by 3 matrix): a row's slider splits the rest of
// its row, its mode button shows the row's own fields, and the preview or OK waits until every
// row adds up.
#pragma once

#include "imaging/dialogs/effect_preview_dialog.h"

#include <vector>

class CDlgEffectWeights final : public CEffectPreviewDialog {
public:
    CDlgEffectWeights(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout);

protected:
    bool TakeValues(ImageOpParams& block) override;

private:
    void OnSliderEnd(const EffectWeightRow& row);
    void OnMode(std::size_t row);
    void ShowRow(const EffectWeightRow& row, bool advanced);
    void ShowNumbers();
    void ReadNumbers();
    // The values as typed when every row adds up; else the message of the first row that does
    // not, and false.
    bool CheckRows();

    std::vector<bool> m_advanced;
};
