// Text that enters or leaves the buffer as a whole: the clipboard forms and database texts.
#include "text/text_buffer.h"

#include "text/field_codes.h"
#include "text/text_clipboard.h"
#include "text/text_content.h"

#include <algorithm>
#include <cstring>

// The clipboard gets two forms: the text with its field codes expanded, and the raw 16-bit codes,
// which PasteFromClipboard prefers because the fields are still codes in them.
void CTextBuffer::CopyToClipboard(ITextClipboard& clipboard) const
{
    if (m_nAnchor == -1)
        return;
    const int lo = std::min(m_nAnchor, m_nCaret);
    const int n = std::abs(m_nAnchor - m_nCaret);

    std::string text;
    ExpandText(&m_chars[lo], n, &text);
    std::vector<BYTE> plain(text.begin(), text.end());
    plain.push_back(0);

    // A count as uint32, the codes as uint16, little-endian, and one zero byte more.
    std::vector<BYTE> block(static_cast<size_t>(n) * 2 + 5, 0);
    const DWORD count = static_cast<DWORD>(n);
    for (int b = 0; b < 4; ++b)
        block[b] = static_cast<BYTE>(count >> (8 * b));
    // Three codes make a block of 11 bytes: the count in bytes 0 to 3, the codes in 4 to 9, and
    // byte 10 left at zero.
    for (int i = 0; i < n; ++i) {
        block[4 + 2 * i] = static_cast<BYTE>(m_chars[lo + i] & 0xFF);
        block[5 + 2 * i] = static_cast<BYTE>(m_chars[lo + i] >> 8);
    }
    clipboard.Put(plain, block);
}

void CTextBuffer::PasteFromClipboard(ITextClipboard& clipboard)
{
    if (auto block = clipboard.GetOwnBlock(); block && block->size() >= 4) {
        const DWORD count = (*block)[0] | ((*block)[1] << 8) | ((*block)[2] << 16) | (static_cast<DWORD>((*block)[3]) << 24);
        // A count larger than the block holds is cut to the codes that are there.
        const size_t available = (block->size() - 4) / 2;
        // A count of 10 in a block of 11 bytes is cut to (11 - 4) / 2 = 3; the division also drops
        // the odd last byte. With no codes at all, the plain text below is tried.
        const size_t n = std::min<size_t>(count, available);
        if (n > 0) {
            for (size_t i = 0; i < n; ++i)
                TypeChar((*block)[4 + 2 * i] | ((*block)[5 + 2 * i] << 8));
            return;
        }
    }
    if (auto plain = clipboard.GetPlainText()) {
        const auto end = std::find(plain->begin(), plain->end(), BYTE{0});
        // With false, backspace bytes are dropped, so pasted text cannot delete what is already in
        // the buffer.
        TypePlainText(plain->data(), static_cast<size_t>(end - plain->begin()), false);
    }
}

void CTextBuffer::TypePlainText(const BYTE* bytes, size_t count, bool backspaceActs)
{
    for (size_t i = 0; i < count; ++i) {
        const BYTE c = bytes[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break, while LF CR gives two.
            if (c == '\r' && i + 1 < count && bytes[i + 1] == '\n')
                ++i;
            TypeChar(PARAGRAPH_BREAK);
        } else if (c == VK_BACK && backspaceActs) {
            OnKey(VK_BACK);
        } else if (c >= 32 && c != 127) {
            TypeChar(c);
        }
        // Any other control byte would reach the text as an invisible code, or act as a key.
    }
}

// InsertFromDatabase calls this after typing the text, so whatever the typing left in m_bModified
// is overwritten here.
void CTextBuffer::KeepReference(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode)
{
    m_nNumber = number;
    m_nCat1 = cat1;
    m_nCat2 = cat2;
    m_nCat3 = cat3;
    m_nFlags = flags;
    m_nKind = kind;
    m_nFolderCode = folderCode;
    m_bModified = FALSE;
}

// Returns 0 with nothing typed when there is no content source, when the kind is neither of the
// two handled here, or when the text is not found or empty. m_nLanguage has changed even then.
int CTextBuffer::InsertFromDatabase(int number, int cat1, int cat2, int cat3, int flags, int kind, int folderCode,
                                    int language)
{
    m_nLanguage = static_cast<BYTE>(language & 0xFF);
    ITextContent* content = TextContent();
    if (!content)
        return 0;
    std::string text;
    BOOL found = FALSE;
    if (kind == TEXT_KIND_QUOTATION)
        found = content->GetQuote(folderCode, number, cat1, cat2, cat3, text, m_nLanguage != 0);
    else if (kind == TEXT_KIND_DATABASE)
        found = content->GetText(folderCode, &number, &cat1, &cat2, &cat3, flags, text, m_nLanguage != 0);
    if (!found || text.empty())
        return 0;
    TypePlainText(reinterpret_cast<const BYTE*>(text.data()), text.size(), true);
    // GetText was given the number and the categories by address, so the values kept here are
    // those it left in them.
    KeepReference(number, cat1, cat2, cat3, flags, kind, folderCode);
    m_pTextArt->m_bReRender = FALSE;
    return found;
}
