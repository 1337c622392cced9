// What the operation dispatcher asks of the user: the parameter dialog of an operation, the
// file and picture choosers and the question of the reduction to the displayed size. The
// effect dialogs install their implementation; until then every parameter dialog is accepted
// with the operation's default values and every chooser counts as cancelled, so the menus
// already run every operation that needs no second picture.
#pragma once

#include "imaging/effects/image_op_params.h"

#include <span>
#include <string>

class CImageBuffer;

class IEffectDialogs {
public:
    virtual ~IEffectDialogs() = default;
    // The parameter dialog of op over the holder (for the preview): limits as the launcher of
    // the operation takes them, defaults the values it would start from. True with the chosen
    // values in block; false when refused.
    virtual bool RunParameters(int op, CImageBuffer& holder, ImageOpParams& block, std::span<const int> limits,
                               const ImageOpParams& defaults) = 0;
    // A picture of the content database of that kind (3 overlays, 4 frames); true with its name.
    virtual bool ChooseDatabasePicture(int kind, std::string& name) = 0;
    // The picture file and the mask file of the mix of two files.
    virtual bool ChooseTwoPictures(CImageBuffer& holder, std::string& first, std::string& second) = 0;
    // Any existing file (UTF-8 path).
    virtual bool ChooseOverlayFile(std::string& path) = 0;
};

// Installs dialogs (not owned; nullptr: the default one) and returns the previous one.
IEffectDialogs* SetEffectDialogs(IEffectDialogs* dialogs);
IEffectDialogs& EffectDialogs();
