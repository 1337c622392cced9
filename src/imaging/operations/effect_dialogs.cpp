/*
 * Keeps one process-wide pointer to the dialogs in use, which starts at a built-in object that
 * needs no window. SetEffectDialogs swaps the pointer and EffectDialogs reads it, so callers need
 * no null check.
 */
#include "imaging/operations/effect_dialogs.h"

namespace {

class DefaultEffectDialogs final : public IEffectDialogs {
public:
    bool RunParameters(int, CImageBuffer&, ImageOpParams& block, std::span<const int>, const ImageOpParams& defaults) override
    {
        block = defaults;
        return true;
    }
    bool ChooseDatabasePicture(int, std::string&) override { return false; }
    bool ChooseTwoPictures(CImageBuffer&, std::string&, std::string&) override { return false; }
    bool ChooseOverlayFile(std::string&) override { return false; }
};

DefaultEffectDialogs g_default;
IEffectDialogs* g_dialogs = &g_default;

} // namespace

IEffectDialogs* SetEffectDialogs(IEffectDialogs* dialogs)
{
    // The built-in object is reported as nullptr, so passing the result back later restores
    // whatever was installed before.
    IEffectDialogs* previous = g_dialogs == &g_default ? nullptr : g_dialogs;
    g_dialogs = dialogs ? dialogs : &g_default;
    return previous;
}

IEffectDialogs& EffectDialogs() { return *g_dialogs; }
