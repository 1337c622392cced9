// The paper model of a drawing document: the printed sheet, its zones of element slots, fold,
// recto-verso and guide marks, and every page, size and slot question the view, printing and
// paper dialogs ask. Lengths are kept in tenths of a millimetre and handed out in document
// units (hundredths of an inch) unless a function says otherwise. No window code here.
#pragma once

#include "document/paper/paper_zone.h"
#include "document/paper/standard_sizes.h"
#include "platform/archive/object.h"
#include "platform/core/geometry.h"

#include <string>

class CDC;

// Which paper file a format lives in.
enum PaperFileKind : int { PAPER_FILE_STANDARD = 0, PAPER_FILE_CUSTOM = 1, PAPER_FILE_PHOTO = 2 };

class CPapier : public CObject {
    DECLARE_SERIAL(CPapier)

public:
    // The default paper of the standard file, with its default selection read.
    CPapier();
    CPapier(const CPapier&) = default;
    CPapier& operator=(const CPapier&) = default;
    ~CPapier() override = default;

    // The document keeps only the format's id and the duplex flag; loading reads the format
    // again from its paper file.
    void Serialize(CArchive& ar) override;

    // --- paper files ---
    // Reads format id (0: the default format). A format that cannot be used (its section is
    // missing, or a zone has no slot) is replaced by the default format and reported once;
    // the result is then FALSE.
    BOOL Load(int id, BOOL readDefaultSelection);
    // Writes the format into its section of its own file, or of the temporary custom file;
    // FALSE when a write failed.
    BOOL Save(BOOL toTempFile);
    // Gives the format a free id in the file of fileKind and lists it there; returns the id,
    // 0 when the file has no free id left.
    int NewPaperId(int fileKind);
    // The id NewPaperId would give, without listing it; 0 when the file is full.
    static int FreePaperId(int fileKind);
    // Appends id to the list of the file of fileKind; FALSE when the file could not be written.
    static BOOL ListPaperId(int fileKind, int id);
    // The listed ids of a file one by one through one shared cursor; FALSE at the end.
    static BOOL EnumPaperIds(BOOL restart, int* id, int fileKind);
    // Rewrites the custom file without format id; FALSE (after telling the user) when the
    // files cannot be written, the old file then unchanged.
    static BOOL DeleteCustomFormat(int id);

    // Runs the application's paper chooser for this paper; TRUE when the user confirmed, the
    // chosen format then loaded.
    BOOL ChooseFormat();

    // --- pages ---
    int GetPageCount() const;
    BOOL IsDuplexPrinting() const { return duplex && RV; }
    int GetPageZone(int page) const;
    int GetRepereCount(int page) const;
    // Guide mark j of the page's zone in tenths of a millimetre from the page's corner; FALSE
    // when it does not fall on the page.
    BOOL GetRepere(int page, BOOL rotated, int j, POINT* pos, BOOL* horizontal) const;
    void GetPageSize(int page, SIZE* size, int* borderless, BOOL rotated) const;
    void GetElementSize(int page, SIZE* size, BOOL rotated) const;
    void GetHoleSize(int page, SIZE* size) const;
    void GetZoneOrigin(SIZE* origin, int zone, BOOL rotated) const;
    // Sheet side (0 front, 1 back) a page is printed on.
    int GetPageSheet(int page, BOOL inPass) const;
    // Sheet and zone-0 element size from a size in document units.
    void SetPaperSize(const SIZE* size);

    // --- slots ---
    int GetSlotCount(int zone) const;
    // Slot k of a zone, in tenths of a millimetre.
    void GetSlotPos(int zone, int k, BOOL rotated, POINT* pos) const;
    // The slot the running counter points at, in document units, and the offset of the
    // page's half inside a folded element.
    void GetCurrentSlotPos(int page, POINT* pos, SIZE* foldOffset, BOOL rotated) const;
    void SetSlotCounter(int n) { slotCounter = n; }
    void AddToSlotCounter(int n) { slotCounter += n; }
    int GetCurrentSheet(int zone, BOOL inPass) const;
    int GetSheetCount(int zone, BOOL inPass) const;

    // Draws the sheet's layout into rect: every zone for zone -1, else that zone; highlight
    // for the paper wizard, turned for a landscape document.
    void Draw(CDC* dc, const POINT* offset, const RECT* rect, int zone, BOOL highlight,
              BOOL landscape) const;

    // --- standard sizes ---
    // The printer's paper code of the sheet size, 0 when it is no standard size.
    int GetDmPaperSize() const;
    static int FindStandardSize(int width, int height);

    // Fields, in the order of the stored model.
    int slotCounter = 0;   // elements of the sheet sequence already used by a print job
    std::string nom;       // name of the format
    std::string nomref;    // maker's product reference
    std::string cat;       // category
    std::string editeur;   // maker or brand
    int fileKind = PAPER_FILE_STANDARD;
    std::string produits;  // products text
    int id = 0;            // 0: the built-in default
    int nophoto = 0;       // default photo format id of the standard file
    int nocarte = 0;       // default card format id of the standard file
    std::string section;   // "papier<id>"
    int type = 9;          // document type chosen in the paper wizard
    int RV = 0;            // can be printed on both sides
    int Landscape = 0;
    int duplex = 0;        // this document is printed on both sides (with RV only)
    int sansMarge = 0;     // borderless
    int pli = 0;           // fold: 0 none, 1 across the width, 2 across the height
    int taillex = 0;       // sheet size
    int tailley = 0;
    int nbZones = 0;
    PaperZone zones[kMaxPaperZones];

private:
    const PaperZone& Zone(int z) const;
    // A half of a folded element (all pages of a folded card but the full inside page).
    bool IsHalfPage(int page) const;
    void SetBuiltInDefault(int width, int height);
    // Reads a format over the current fields; false when it is not usable.
    bool ReadFormat(int formatId);
    // Writes every key of the format; false when a write failed.
    bool WriteFormat(const std::string& file) const;
};

// Tenths of a millimetre to document units, rounded to the nearest unit.
inline int PaperToDoc(int tenthsMm) { return MulDiv(tenthsMm, 1000, 2540); }
