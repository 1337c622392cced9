/*
 * Leads the user through the pages that describe a paper format, then saves it. EditPaperFormat
 * makes or loads the format and hands it to RunPaperWizard, which treats each page after the type
 * page alike: Fill from the format, show, Apply on OK. The format itself thus carries the values,
 * and a later page sees what an earlier one changed. After the names page, SavePaperFormat writes
 * the format and, when it is new, lists its id.
 */
#include "document/paper/paper_wizard.h"

#include "document/paper/papier.h"
#include "platform/core/ui_services.h"
#include "resources/paper_ids.h"

#include <algorithm>
#include <memory>

namespace {

// One row per document type; -1 keeps the format's value.
struct PaperTypeRule {
    int rv;
    int landscape;
    int fold;
    int zones;
};

// Indexed by the type itself: the rows must stay in type order, and ApplyPaperType's upper bound
// must follow the row count.
constexpr PaperTypeRule kTypeRules[10] = {
    {0, 0, 0, 1},   // 0 labels and cards, one side
    {1, 0, 0, 1},   // 1 both sides
    {1, 0, 1, 1},   // 2 folded card (a fold across the height is kept)
    {0, 0, 0, -1},  // 3 disc labels
    {1, 1, 2, 1},   // 4
    {1, 1, 2, 1},   // 5
    {1, 0, 0, 2},   // 6
    {1, 1, 0, 1},   // 7
    {0, 0, 0, 2},   // 8
    {-1, -1, 0, -1} // 9 free format
};

enum class Step { Outer, Inner };

} // namespace

// A type outside the table is still stored, but forces nothing. For type 2, a pli of 2 stays 2
// while a pli of 0 becomes 1.
void ApplyPaperType(CPapier& paper, int type)
{
    paper.type = type;
    if (type < 0 || type > 9)
        return;
    const PaperTypeRule& rule = kTypeRules[type];
    if (rule.rv >= 0)
        paper.RV = rule.rv;
    if (rule.landscape >= 0)
        paper.Landscape = rule.landscape;
    // A folded card keeps the direction of its fold.
    const bool keepsFold = type == 2 && (paper.pli == 1 || paper.pli == 2);
    if (!keepsFold)
        paper.pli = rule.fold;
    if (rule.zones >= 0)
        paper.nbZones = rule.zones;
}

// Id, file kind and section change together before Save. The old three are kept so that fail can
// put them back, and a second try with makeNew asks for a free id from the same starting state.
// Without makeNew, fileKind is not used and the list is left alone.
BOOL SavePaperFormat(CPapier& paper, BOOL makeNew, int fileKind)
{
    const int oldId = paper.id;
    const int oldKind = paper.fileKind;
    const std::string oldSection = paper.section;
    auto fail = [&] {
        paper.id = oldId;
        paper.fileKind = oldKind;
        paper.section = oldSection;
        AfxMessageBox(IDS_PAPER_SAVE_FAILED, MB_OK | MB_ICONERROR);
        return FALSE;
    };
    if (makeNew) {
        const int newId = CPapier::FreePaperId(fileKind);
        if (newId == 0)
            return fail();
        paper.id = newId;
        paper.fileKind = fileKind;
        paper.section = "papier" + std::to_string(newId);
    }
    if (!paper.Save(FALSE))
        return fail();
    // Listed only once its section is written: a list never names a format it does not hold.
    if (makeNew && !CPapier::ListPaperId(fileKind, paper.id))
        return fail();
    return TRUE;
}

BOOL RunPaperWizard(CPapier* paper, BOOL makeNew, int fileKind, BOOL askType, IPaperWizardPages& pages)
{
    // Built once per run: the zone page keeps what it held between showings (the origin of a
    // borderless format, for one).
    PaperFreeFormatPage freeFormat;
    PaperZonePage zonePage;
    PaperDiscPage discPage;
    PaperNamesPage namesPage;
    // Outer is the type page, Inner everything after it. Without askType, Outer shows nothing, so
    // Back from the free-format sheet brings up that sheet again.
    Step step = Step::Outer;
    for (;;) {
        if (step == Step::Outer) {
            if (askType) {
                int type = paper->type;
                if (pages.ShowType(type) == WizardPageEnd::Cancel)
                    return FALSE;
                ApplyPaperType(*paper, type);
            }
            step = Step::Inner;
            continue;
        }

        bool freeFormatConfirmed = false;
        if (paper->type == 9) {
            freeFormat.Fill(*paper);
            const WizardPageEnd end = pages.ShowFreeFormat(freeFormat);
            if (end == WizardPageEnd::Cancel)
                return FALSE;
            if (end == WizardPageEnd::Back) {
                step = Step::Outer;
                continue;
            }
            freeFormat.Apply(*paper);
            freeFormatConfirmed = true;
        }
        bool backToOuter = false;
        if (paper->type == 3) {
            discPage.Fill(*paper);
            const WizardPageEnd end = pages.ShowDisc(discPage);
            if (end == WizardPageEnd::Cancel)
                return FALSE;
            if (end == WizardPageEnd::Back)
                backToOuter = true;
            else
                discPage.Apply(*paper);
        } else {
            // z moves on only after OK. With two zones, Back on the second page returns to z 0
            // without applying the page, and Back there leaves for Outer.
            for (int z = 0; z < std::min(paper->nbZones, kMaxPaperZones);) {
                zonePage.Fill(*paper, z);
                zonePage.backAllowed = freeFormatConfirmed ? TRUE : FALSE;
                const WizardPageEnd end = pages.ShowZone(zonePage);
                if (end == WizardPageEnd::Cancel)
                    return FALSE;
                if (end == WizardPageEnd::Back) {
                    if (z == 0) {
                        backToOuter = true;
                        break;
                    }
                    --z;
                    continue;
                }
                zonePage.Apply(*paper, z);
                ++z;
            }
        }
        if (backToOuter) {
            step = Step::Outer;
            continue;
        }

        // The names page needs the target before the save, because a new format gets its own
        // fileKind only in SavePaperFormat.
        const int targetKind = makeNew ? fileKind : paper->fileKind;
        for (;;) {
            namesPage.Fill(*paper, targetKind);
            const WizardPageEnd end = pages.ShowNames(namesPage);
            if (end == WizardPageEnd::Cancel)
                return FALSE;
            if (end == WizardPageEnd::Back)
                break;
            namesPage.Apply(*paper);
            // A failed save was told; the names page stays, so nothing entered is lost.
            if (SavePaperFormat(*paper, makeNew, fileKind))
                return TRUE;
        }
        // Back from the names page restarts at the first inner page, not at the last zone.
        step = Step::Inner;
    }
}

// The wizard works on its own CPapier, so Cancel drops the changes with it and nothing is written.
BOOL EditPaperFormat(BOOL makeNew, int sourceId, int fileKind, IPaperWizardPages& pages)
{
    auto paper = std::make_unique<CPapier>();
    if (sourceId != 0)
        paper->Load(sourceId, FALSE);
    return RunPaperWizard(paper.get(), makeNew, fileKind, sourceId == 0, pages);
}
