/*
 * Runs the style dialog and then, on request, the effects gallery, and writes to the target only
 * after OK. Each round builds a new style dialog with a new sample, so going back drops the
 * choices made before.
 */
#include "view/text_art_wizard.h"

#include "resources/text_art_ids.h"
#include "text/text_art_choices.h"
#include "text/text_buffer.h"
#include "view/text_art_gallery_dialog.h"
#include "view/text_art_style_dialog.h"

int RunTextArtWizard(wxWindow* parent, CTextArt& target)
{
    for (;;) {
        CTextArtStyleDlg style(parent);
        const int answer = style.ShowModal();
        const int radio = style.GetRadio();
        // Taken out of the dialog because the gallery keeps a reference to it; it must outlive
        // that dialog.
        std::unique_ptr<CTextBuffer> sample = style.TakeSample();
        if (!sample || (answer != wxID_OK && answer != IDC_TEXT_ART_EFFECTS))
            return 0;
        CTextArt& sampleArt = *sample->GetTextArt();
        if (answer == wxID_OK)
            return target.ApplyStyleChoice(sampleArt, radio) ? 1 : 0;

        // The style's flags wait in a working copy: a cancelled gallery leaves the text as it was.
        CTextArt working;
        target.CopySettings(working);
        ApplyStyleBeforeGallery(working, sampleArt, radio);
        // ApplyGalleryChoice reads the effects from this same object, so it must start without
        // leftovers.
        sampleArt.ClearEffects();
        CTextArtGalleryDlg gallery(parent, *sample);
        const int galleryAnswer = gallery.ShowModal();
        if (galleryAnswer == IDC_TEXT_ART_BACK)
            continue;
        if (galleryAnswer != wxID_OK)
            return 0;
        ApplyGalleryChoice(working, sampleArt);
        working.CopySettings(target);
        return 1;
    }
}
