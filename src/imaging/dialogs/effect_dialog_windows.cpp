#include "imaging/dialogs/effect_dialog_windows.h"

#include "imaging/dialogs/color_replace_dialog.h"
#include "imaging/dialogs/effect_slider_dialog.h"
#include "imaging/dialogs/effect_weights_dialog.h"
#include "imaging/dialogs/two_pictures_dialog.h"
#include "imaging/image_buffer.h"
#include "imaging/operations/effect_dialog_table.h"

#include <wx/app.h>

namespace {

wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

template <class Dialog>
bool RunDialog(CImageBuffer& holder, const EffectDialogLayout& layout, ImageOpParams& block)
{
    Dialog dialog(MainWindow(), holder, layout);
    return dialog.IsReady() && dialog.Run(block);
}

class WindowEffectDialogs final : public IEffectDialogs {
public:
    bool RunParameters(int op, CImageBuffer& holder, ImageOpParams& block, std::span<const int> limits,
                       const ImageOpParams& defaults) override
    {
        SIZE size{};
        holder.GetSize(size);
        // A picture without pixels has nothing to preview and opens no dialog.
        if (size.cx <= 0 || size.cy <= 0)
            return false;
        const EffectDialogLayout layout = EffectDialogFor(op, limits);
        switch (layout.kind) {
        case EffectDialogKind::Sliders: return RunDialog<CDlgEffectSliders>(holder, layout, block);
        case EffectDialogKind::Weights: return RunDialog<CDlgEffectWeights>(holder, layout, block);
        case EffectDialogKind::ColorReplace: return RunDialog<CDlgColorReplace>(holder, layout, block);
        default:
            // Every operation that asks has its dialog (the model's tests check the table);
            // one that had none would run with its batch values.
            block = defaults;
            return true;
        }
    }
    bool ChooseDatabasePicture(int, std::string&) override { return false; }
    bool ChooseTwoPictures(CImageBuffer& holder, std::string& first, std::string& second) override
    {
        CDlgTwoPictures dialog(MainWindow(), holder, EffectDialogFor(84, {}), chooser);
        if (!dialog.IsReady())
            return false;
        ImageOpParams unused{};
        const bool ok = dialog.Run(unused);
        first = dialog.GetFirstPath();
        second = dialog.GetSecondPath();
        return ok;
    }
    // The program's picture-file dialog: only a picture can be laid over the picture.
    bool ChooseOverlayFile(std::string& path) override { return chooser && chooser(path); }

    PictureFileChooser chooser;
};

} // namespace

IEffectDialogs& EffectDialogWindows(PictureFileChooser chooser)
{
    static WindowEffectDialogs dialogs;
    dialogs.chooser = std::move(chooser);
    return dialogs;
}
