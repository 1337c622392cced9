// Reading and writing one format in its paper file. The keys are listed once, in the order
// they are written, and the same tables drive reading and writing.
#include "document/paper/papier.h"

#include "document/paper/paper_files.h"
#include "document/paper/paper_profile.h"
#include "resources/paper_ids.h"
#include "platform/core/ui_services.h"

#include <algorithm>
#include <set>
#include <variant>

namespace {

// Moves a format between a CPapier and the keys of one profile section. Load settles which id is
// meant and calls ReadFormat, which overwrites the fields in place, limits the counts and refuses
// a format with a slotless zone. On refusal Load tries the default format, then the built-in one,
// so every zone in use has at least one slot when it returns. Save picks the file and WriteFormat
// writes the section, going on after a failed key and reporting the failure at the end.
struct FormatKey {
    const char* key;
    std::variant<int CPapier::*, std::string CPapier::*> field;
};

// duplex has no row: it is the document's own choice, kept in the archive and not in the format.
const FormatKey kFormatKeys[] = {
    {"type", &CPapier::type},           {"nom", &CPapier::nom},
    {"taillex", &CPapier::taillex},     {"tailley", &CPapier::tailley},
    {"RV", &CPapier::RV},               {"Landscape", &CPapier::Landscape},
    {"nbZones", &CPapier::nbZones},     {"pli", &CPapier::pli},
    {"sansMarge", &CPapier::sansMarge}, {"nomref", &CPapier::nomref},
    {"produits", &CPapier::produits},   {"cat", &CPapier::cat},
    {"editeur", &CPapier::editeur},
};

// Holds the keys with one value per zone. Guide marks and explicit positions carry a second index,
// so ReadFormat and WriteFormat handle them in loops of their own.
struct ZoneKey {
    const char* stem;
    int PaperZone::*field;
};

// Written as stem followed by the zone number, for example "taillex0".
const ZoneKey kZoneKeys[] = {
    {"forme", &PaperZone::forme},
    {"taillex", &PaperZone::taillex},
    {"tailley", &PaperZone::tailley},
    {"rondx", &PaperZone::rondx},
    {"rondy", &PaperZone::rondy},
    {"elementx", &PaperZone::elementx},
    {"elementy", &PaperZone::elementy},
    {"originex", &PaperZone::originex},
    {"originey", &PaperZone::originey},
    {"interlignex", &PaperZone::interlignex},
    {"interligney", &PaperZone::interligney},
    {"nbPosElement", &PaperZone::nbPosElement},
};

std::string ZoneKeyName(const char* stem, int z)
{
    return stem + std::to_string(z);
}

// Zone first, then item: "PosElementX", 1, 2 gives "PosElementX1(2)".
std::string ItemKeyName(const char* stem, int z, int j)
{
    return stem + std::to_string(z) + "(" + std::to_string(j) + ")";
}

std::string SectionOf(int id)
{
    return "papier" + std::to_string(id);
}

// A paper file may state more zones, positions or marks than a format holds: the surplus is
// ignored.
int Clamp(int v, int limit)
{
    // Negative counts become 0, so the loops over them do not run; 7 zones become 4.
    return std::clamp(v, 0, limit);
}

// Told once per format and run: the same document or list asks for it again and again.
void ReportUnusableFormat(int id)
{
    static std::set<int> reported;
    if (reported.insert(id).second)
        AfxMessageBox(IDS_PAPER_FORMAT_UNUSABLE, MB_OK | MB_ICONWARNING);
}

} // namespace

// Says through its result whether the wanted format was used. If 57 is unusable and the default is
// 12, the paper ends up as 12 and the result is FALSE; if 12 fails as well, id becomes 0 with the
// built-in sheet.
BOOL CPapier::Load(int newId, BOOL readDefaultSelection)
{
    using paper_profile::GetInt;
    id = newId;
    nophoto = nocarte = 0;
    // Without DefSize entries the built-in sheet is 210 by 297 mm.
    auto setDefault = [&] {
        SetBuiltInDefault(GetInt(g_strPaperFile, "DefSize", "x", 2100),
                          GetInt(g_strPaperFile, "DefSize", "y", 2970));
    };
    const int defaultId = GetInt(g_strPaperFile, "DefSize", "no", 0);
    if (id == 0) {
        id = defaultId;
        if (readDefaultSelection) {
            nophoto = GetInt(g_strPaperFile, "DefSel", "nophoto", 0);
            nocarte = GetInt(g_strPaperFile, "DefSel", "nocarte", 0);
        }
        // Also sets duplex back to 0, which ReadFormat would leave alone. A nonzero id skips this
        // step and keeps the duplex flag it had.
        setDefault();
    }
    section = SectionOf(id);
    // Id 0 can remain here when the file names no default format; the built-in values are then the
    // result and no section is read.
    if (id == 0 || ReadFormat(id))
        return TRUE;

    // A format deleted since, or a file from elsewhere: without a usable zone every slot and
    // sheet computation would divide by zero, so the default format takes its place.
    ReportUnusableFormat(id);
    const int wanted = id;
    // The refused read has already overwritten sizes and zones, so they are reset before the
    // default is tried.
    setDefault();
    id = defaultId;
    // When the default is the format that just failed, reading it again would fail the same way.
    if (id != 0 && id != wanted && ReadFormat(id)) {
        section = SectionOf(id);
        return FALSE;
    }
    // Needed a second time because the default's own read may have left partial values behind.
    setDefault();
    id = 0;
    section = SectionOf(0);
    fileKind = PAPER_FILE_STANDARD;
    return FALSE;
}

// Returns false with the fields partly overwritten, so the caller has to reset them. Zones and
// array items beyond the counts read keep their earlier values.
bool CPapier::ReadFormat(int formatId)
{
    using paper_profile::GetInt;
    using paper_profile::GetText;
    const std::string& file = PaperFileOfId(formatId);
    const std::string sec = SectionOf(formatId);
    nbZones = 1;
    fileKind = PaperFileKindOfId(formatId);
    for (const FormatKey& k : kFormatKeys) {
        // get_if yields a pointer to the stored member pointer, hence the double dereference; a
        // null result means the field is text.
        if (auto* num = std::get_if<int CPapier::*>(&k.field))
            this->*(*num) = GetInt(file, sec, k.key, 0);
        else
            this->*std::get<std::string CPapier::*>(k.field) = GetText(file, sec, k.key);
    }
    nbZones = Clamp(nbZones, kMaxPaperZones);
    for (int z = 0; z < nbZones; ++z) {
        PaperZone& zone = zones[z];
        for (const ZoneKey& k : kZoneKeys)
            zone.*k.field = GetInt(file, sec, ZoneKeyName(k.stem, z), 0);
        // Limited before the loop below uses it as a bound, since the arrays hold only
        // kMaxElementPositions entries.
        zone.nbPosElement = Clamp(zone.nbPosElement, kMaxElementPositions);
        for (int j = 0; j < zone.nbPosElement; ++j) {
            zone.PosElementX[j] = GetInt(file, sec, ItemKeyName("PosElementX", z, j), 0);
            zone.PosElementY[j] = GetInt(file, sec, ItemKeyName("PosElementY", z, j), 0);
        }
        zone.nbReperes = Clamp(GetInt(file, sec, ZoneKeyName("nbReperes", z), 0), kMaxGuideMarks);
        for (int j = 0; j < zone.nbReperes; ++j) {
            zone.dirRepere[j] = GetInt(file, sec, ItemKeyName("dirRepere", z, j), 0);
            zone.RepereX[j] = GetInt(file, sec, ItemKeyName("RepereX", z, j), 0);
            zone.RepereY[j] = GetInt(file, sec, ItemKeyName("RepereY", z, j), 0);
        }
    }
    // A missing section ends here: nbZones reads as 0 when its key is absent.
    if (nbZones == 0)
        return false;
    // One bad zone refuses the whole format. A rectangle zone of 3 columns and 0 rows has no slot
    // and fails; a disc zone with the same grid counts as one slot and passes.
    for (int z = 0; z < nbZones; ++z)
        if (zones[z].SlotsPerSheet() <= 0)
            return false;
    return true;
}

BOOL CPapier::Save(BOOL toTempFile)
{
    // The temporary file takes precedence over fileKind, so a custom format can be written there
    // without touching its own file.
    const std::string& file = toTempFile ? g_strCustomPaperTempFile : PaperFileOfKind(fileKind);
    EnsurePaperFolderOf(file);
    return WriteFormat(file) ? TRUE : FALSE;
}

// Writes under the section member, not under a name built from id, so the two must agree before a
// save.
bool CPapier::WriteFormat(const std::string& file) const
{
    bool ok = true;
    auto WriteInt = [&](const std::string& f, const std::string& s, const std::string& k, int v) {
        // The write stands left of && so that it still runs after an earlier failure; the other
        // way round, the first failure would skip all later keys.
        ok = paper_profile::WriteInt(f, s, k, v) && ok;
    };
    auto WriteText = [&](const std::string& f, const std::string& s, const std::string& k,
                         const std::string& v) { ok = paper_profile::WriteText(f, s, k, v) && ok; };
    for (const FormatKey& k : kFormatKeys) {
        if (auto* num = std::get_if<int CPapier::*>(&k.field))
            WriteInt(file, section, k.key, this->*(*num));
        else
            WriteText(file, section, k.key, this->*std::get<std::string CPapier::*>(k.field));
    }
    const int zoneCount = Clamp(nbZones, kMaxPaperZones);
    for (int z = 0; z < zoneCount; ++z) {
        const PaperZone& zone = zones[z];
        for (const ZoneKey& k : kZoneKeys)
            WriteInt(file, section, ZoneKeyName(k.stem, z), zone.*k.field);
        // The bound is limited here too, because a count set in memory has not passed through
        // ReadFormat.
        for (int j = 0; j < Clamp(zone.nbPosElement, kMaxElementPositions); ++j) {
            WriteInt(file, section, ItemKeyName("PosElementX", z, j), zone.PosElementX[j]);
            WriteInt(file, section, ItemKeyName("PosElementY", z, j), zone.PosElementY[j]);
        }
        WriteInt(file, section, ZoneKeyName("nbReperes", z), zone.nbReperes);
        for (int j = 0; j < Clamp(zone.nbReperes, kMaxGuideMarks); ++j) {
            WriteInt(file, section, ItemKeyName("dirRepere", z, j), zone.dirRepere[j]);
            WriteInt(file, section, ItemKeyName("RepereX", z, j), zone.RepereX[j]);
            WriteInt(file, section, ItemKeyName("RepereY", z, j), zone.RepereY[j]);
        }
    }
    return ok;
}
