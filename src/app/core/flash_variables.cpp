// The section "FlashVariables": the default styles, in their order of reading and writing.
#include "app/core/app_settings.h"

#include "document/style/default_styles.h"
#include "platform/settings/settings_store.h"
#include "text/text_defaults.h"

namespace {

constexpr const char* kSection = "FlashVariables";

// Ties a key to the address of its variable, so loading and saving walk the same rows and cannot
// disagree on a key.
struct IntVariable {
    const char* key;
    int* value;
};

// The integers before and after the face name, a string that comes eleventh.
const IntVariable kBeforeFace[] = {
    {"Cadre", &g_bDefFrame},
    {"CadreEpaisseur", &g_nDefFrameWidth},
    {"CadreColor", reinterpret_cast<int*>(&g_crDefFrame)},
    {"GradientColor1", reinterpret_cast<int*>(&g_crDefGradient1)},
    {"GradientColor2", reinterpret_cast<int*>(&g_crDefGradient2)},
    {"Ombre", &g_bDefShadow},
    {"OmbreDistance", &g_nDefShadowDistance},
    {"OmbreColor", reinterpret_cast<int*>(&g_crDefShadow)},
    {"OmbreDirection", &g_nDefShadowDirection},
    {"Transparence", &g_nDefTransparency},
};

// Row order is the order of the store calls, so a new row also changes the sequence. The colours
// are reached through int pointers, which relies on COLORREF having the size of int.
const IntVariable kAfterFace[] = {
    {"TexteTaille", &g_nDefTextSize},
    {"TexteInterligne", &g_nDefLineSpacing},
    {"FormeFond", &g_bDefShapeFill},
    {"FormeGradient", &g_bDefShapeGradient},
    {"TexteGras", &g_bDefTextBold},
    {"TexteSouligne", &g_bDefTextUnderline},
    {"TexteItalique", &g_bDefTextItalic},
    {"TexteParagraphe", &g_nDefTextAlign},
    {"TexteCouleur", reinterpret_cast<int*>(&g_crDefTextColor)},
    {"TexteFond", &g_bDefTextFill},
    {"TexteGradient", &g_bDefTextGradient},
};

} // namespace

// Each variable is passed as its own default, so a key that is absent keeps the value the variable
// already has. The defaults must therefore be in place before this runs.
void LoadFlashVariables(const CSettingsStore& store)
{
    for (const IntVariable& v : kBeforeFace)
        *v.value = store.GetProfileInt(kSection, v.key, *v.value);
    // The face name is a string and fits neither integer table; reading it here keeps its eleventh
    // place, after ten integers and before the other eleven.
    g_strDefTextFont = store.GetProfileString(kSection, "TextePolice", g_strDefTextFont);
    for (const IntVariable& v : kAfterFace)
        *v.value = store.GetProfileInt(kSection, v.key, *v.value);
}

// Follows the same three steps as the loading, so a change to the sequence must be made in both
// functions.
void SaveFlashVariables(CSettingsStore& store)
{
    for (const IntVariable& v : kBeforeFace)
        store.WriteProfileInt(kSection, v.key, *v.value);
    store.WriteProfileString(kSection, "TextePolice", g_strDefTextFont);
    for (const IntVariable& v : kAfterFace)
        store.WriteProfileInt(kSection, v.key, *v.value);
}
