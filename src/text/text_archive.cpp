// The stored record of the text buffer: settings, characters or database reference, texture,
// text-art settings and the style runs.
#include "text/text_buffer.h"

#include "platform/archive/archive.h"
#include "text/text_content.h"
#include "text/text_defaults.h"

#include <string>

IMPLEMENT_SERIAL(CTextBuffer, CObject, 0)

namespace {
constexpr WORD kVersion = 3;
constexpr int kCauseMissingDatabaseText = 10053;

[[noreturn]] void Refuse() { AfxThrowArchiveException(CArchiveException::badSchema); }

// A stored code with its high bit set keeps only its low byte, as every reader of typed texts
// has read it; the old form is read the same way, so what is saved reads back as it was.
WORD StoredCode(WORD code) { return (code & 0x8000) ? (code & 0xFF) : code; }
} // namespace

void CTextBuffer::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CTextBuffer::Store(CArchive& ar) const
{
    ar << kVersion << static_cast<WORD>(m_nAlignment) << static_cast<WORD>(m_nLineSpacing)
       << static_cast<WORD>(m_nParaSpacing) << m_nLanguage;
    // A reference only for an untouched database text; a text reference whose first category
    // is not above 0 would read back as characters, so such a text keeps its characters.
    const bool reference = !m_bModified && m_nNumber != 0 &&
                           (m_nKind == TEXT_KIND_QUOTATION || (m_nKind == TEXT_KIND_DATABASE && m_nCat1 > 0));
    if (reference) {
        ar << static_cast<BYTE>(m_nKind) << static_cast<DWORD>(m_nNumber) << static_cast<DWORD>(m_nCat1)
           << static_cast<DWORD>(m_nCat2) << static_cast<DWORD>(m_nCat3) << static_cast<DWORD>(m_nFlags)
           << static_cast<DWORD>(m_nFolderCode);
    } else {
        ar << BYTE{0} << static_cast<DWORD>(m_nLength);
        for (int i = 0; i < m_nLength; ++i)
            ar << m_chars[i];
    }
    ar << m_strTextureName << static_cast<DWORD>(m_bTextureFill);
    m_pTextArt->Serialize(ar);
    ar << static_cast<WORD>(m_nReservedA) << m_nReservedB << static_cast<WORD>(m_nWidthDivisor);
    ar.WriteCount(m_runs.size());
    for (const auto& run : m_runs)
        ar.WriteObject(run.get());
}

void CTextBuffer::Load(CArchive& ar)
{
    WORD version = 0, alignment = 0, lineSpacing = 0, paraSpacing = 0;
    BYTE language = 0, kind = 0;
    ar >> version;
    if (version < 1 || version > 3)
        Refuse();
    ar >> alignment >> lineSpacing >> paraSpacing >> language >> kind;
    m_nAlignment = alignment;
    m_nLineSpacing = lineSpacing;
    m_nParaSpacing = paraSpacing;
    const BYTE current = g_bDisplayUS ? 1 : 0;
    const bool languageChanged = language != current;
    m_nLanguage = current;

    // Codes are read one at a time, so a count larger than the record ends at its end with
    // the archive's end-of-file error instead of a huge allocation.
    auto insert = [this](WORD code) {
        InsertChar(m_nCaret, code);
        ++m_nCaret;
    };
    bool fromDatabase = false;
    if (kind == TEXT_KIND_TYPED) {
        DWORD n = 0;
        ar >> n;
        for (DWORD i = 0; i < n; ++i) {
            WORD code = 0;
            ar >> code;
            insert(StoredCode(code));
        }
    } else if (kind == TEXT_KIND_QUOTATION) {
        DWORD number, c1, c2, c3, flags, folder;
        ar >> number >> c1 >> c2 >> c3 >> flags >> folder;
        LoadDatabaseText(static_cast<int>(number), static_cast<int>(c1), static_cast<int>(c2), static_cast<int>(c3),
                         static_cast<int>(flags), TEXT_KIND_QUOTATION, static_cast<int>(folder));
        fromDatabase = true;
    } else if (kind == TEXT_KIND_DATABASE) {
        LONG a = 0, b = 0;
        ar >> a >> b;
        if (b > 0) {
            DWORD c2, c3, flags, folder;
            ar >> c2 >> c3 >> flags >> folder;
            LoadDatabaseText(a, b, static_cast<int>(c2), static_cast<int>(c3), static_cast<int>(flags),
                             TEXT_KIND_DATABASE, static_cast<int>(folder));
            fromDatabase = true;
        } else {
            // An older writer stored characters under this kind: the count, the first two codes
            // in b, then the rest.
            if (ITextContent* content = TextContent())
                content->AppendFileLog("Ce mod\xe8le contient un texte invalide.");
            if (a < 2)
                Refuse();
            m_nKind = TEXT_KIND_TYPED;
            insert(StoredCode(static_cast<WORD>(static_cast<DWORD>(b) & 0xFFFF)));
            insert(StoredCode(static_cast<WORD>(static_cast<DWORD>(b) >> 16)));
            for (LONG i = 2; i < a; ++i) {
                WORD code = 0;
                ar >> code;
                insert(StoredCode(code));
            }
        }
    } else {
        Refuse();
    }

    if (version >= 2) {
        DWORD fill = 0;
        ar >> m_strTextureName >> fill;
        m_bTextureFill = static_cast<BOOL>(fill);
    }
    if (version >= 3) {
        m_pTextArt->Serialize(ar);
        WORD a = 0, divisor = 1;
        ar >> a >> m_nReservedB >> divisor;
        m_nReservedA = a;
        m_nWidthDivisor = divisor;
    }
    LoadRuns(ar, fromDatabase && languageChanged);
}

void CTextBuffer::LoadDatabaseText(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode)
{
    if (TextContent()) {
        if (InsertFromDatabase(number, cat1, cat2, cat3, flags, kind, folderCode, m_nLanguage) == 0)
            AfxThrowArchiveException(kCauseMissingDatabaseText);
        return;
    }
    // No content library yet: the document still opens, the text shows what it stands for and
    // keeps its reference, so saving writes the reference back.
    const std::string shown =
        std::string("[") + (kind == TEXT_KIND_QUOTATION ? "citation " : "texte ") + std::to_string(number) + "]";
    for (char c : shown) {
        InsertChar(m_nCaret, static_cast<BYTE>(c));
        ++m_nCaret;
    }
    KeepReference(number, cat1, cat2, cat3, flags, kind, folderCode);
    m_bPlaceholder = true;
}

void CTextBuffer::LoadRuns(CArchive& ar, bool collapse)
{
    m_runs.clear();
    const DWORD_PTR count = ar.ReadCount();
    int end = 0;
    bool tiled = true;
    for (DWORD_PTR i = 0; i < count; ++i) {
        auto* run = static_cast<CStyle*>(ar.ReadObject(RUNTIME_CLASS(CStyle)));
        if (!run || run->m_bClaimed)
            Refuse();
        run->m_bClaimed = true;
        m_runs.emplace_back(run);
        if (run->m_nFirst != end || run->m_nLength < 0)
            tiled = false;
        else
            end = run->End();
    }
    // Runs must cover the text in order without gap. A database text may have changed since it
    // was stored, so its runs are fitted to the text; a typed text whose runs do not fit its
    // characters is a broken record.
    const bool fromDatabase = m_nKind != TEXT_KIND_TYPED;
    if (m_runs.empty()) {
        AddDefaultRun();
        m_runs[0]->m_bClaimed = true;
        m_runs[0]->m_nLength = m_nLength;
        return;
    }
    if (!fromDatabase && (!tiled || end != m_nLength))
        Refuse();
    if (collapse || !tiled || end != m_nLength) {
        m_runs.resize(1);
        m_runs[0]->m_nFirst = 0;
        m_runs[0]->m_nLength = m_nLength;
    }
}
