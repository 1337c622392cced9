/*
 * Keeps the open drawings in a fixed array with a parallel array of copy counts, and mirrors
 * additions and removals to an optional strip whose items share the same indexes. For a print,
 * SetReference fixes the paper, orientation and recipient use to match, and NextCompatible then
 * walks the drawings that agree. Recipients form a separate sequence: BeginRecipients opens the
 * address book, QueryRecipients fetches the first, NextRecipient the following ones, and
 * EndRecipients closes it.
 */
#include "view/core/open_doc_set.h"

#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"
#include "addressbook/contact.h"
#include "document/draw_doc.h"
#include "document/draw_text.h"
#include "platform/paths/same_path.h"

#include <algorithm>

BOOL GetDocumentFieldUse(const CDrawDoc& doc, BOOL& recipient, BOOL& sender)
{
    recipient = sender = FALSE;
    POSITION pos = doc.GetObjects().GetHeadPosition();
    while (pos) {
        const CDrawObj* obj = doc.GetObjects().GetNext(pos);
        if (!obj->IsText())
            continue;
        BOOL r = FALSE, s = FALSE;
        static_cast<const CDrawText*>(obj)->HasFieldCodes(&r, &s);
        // The flags accumulate over all text objects, so one text with a recipient field is enough
        // for the whole drawing.
        recipient = recipient || r;
        sender = sender || s;
    }
    return recipient || sender;
}

PrintCompatibility GetPrintCompatibility(const CDrawDoc& doc)
{
    BOOL recipient = FALSE, sender = FALSE;
    GetDocumentFieldUse(doc, recipient, sender);
    // The landscape flag is normalised to TRUE or FALSE so that two drawings compare equal
    // whatever nonzero value they hold. Sender fields do not affect compatibility.
    return PrintCompatibility{doc.GetPaper().id, doc.m_bLandscape ? TRUE : FALSE, recipient};
}

COpenDocSet::COpenDocSet() = default;
COpenDocSet::~COpenDocSet() { EndRecipients(); }

void COpenDocSet::SetStrip(IOpenDocStrip* strip)
{
    m_pStrip = strip;
    if (!strip)
        return;
    // A strip attached late catches up: with 2 items and 5 open drawings it receives those at 2, 3
    // and 4. Items it already has are taken to stand for the first drawings.
    for (int i = strip->GetItemCount(); i < m_nCount; ++i)
        strip->AddDocument(m_docs[i]);
}

int COpenDocSet::IndexOf(const CDrawDoc* doc) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_docs[i] == doc)
            return i;
    return -1;
}

BOOL COpenDocSet::Add(CDrawDoc* doc)
{
    // Null, a drawing already in the set and a full set are all refused, leaving set and strip
    // unchanged.
    if (!doc || IndexOf(doc) >= 0 || m_nCount >= kMaxDocuments)
        return FALSE;
    m_docs[m_nCount] = doc;
    m_copies[m_nCount] = 1;
    ++m_nCount;
    if (m_pStrip)
        m_pStrip->AddDocument(doc);
    return TRUE;
}

BOOL COpenDocSet::Remove(CDrawDoc* doc)
{
    const int index = IndexOf(doc);
    if (index < 0)
        return FALSE;
    if (m_pStrip)
        m_pStrip->RemoveItem(index);
    // Drawings and copy counts move down together, so the order is kept and each count stays with
    // its drawing. Indexes above the removed one drop by one.
    for (int i = index; i + 1 < m_nCount; ++i) {
        m_docs[i] = m_docs[i + 1];
        m_copies[i] = m_copies[i + 1];
    }
    --m_nCount;
    m_docs[m_nCount] = nullptr;
    m_copies[m_nCount] = 0;
    // A closed drawing is no reference for a print any more.
    if (m_pReference == doc)
        m_pReference = nullptr;
    return TRUE;
}

CDrawDoc* COpenDocSet::FindByPath(const std::string& path) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (IsSamePath(m_docs[i]->GetPathName(), path))
            return m_docs[i];
    return nullptr;
}

CDrawDoc* COpenDocSet::NextDocument(int& position) const
{
    // Start with -1. At the end the position is left as it was, so asking again gives nullptr
    // again.
    if (position + 1 < 0 || position + 1 >= m_nCount)
        return nullptr;
    return m_docs[++position];
}

void COpenDocSet::SetCopies(int index, int copies)
{
    // Counts are stored in a byte, so 300 becomes 255 and -5 becomes 0 instead of wrapping.
    if (index >= 0 && index < m_nCount)
        m_copies[index] = static_cast<BYTE>(std::clamp(copies, 0, 255));
}

int COpenDocSet::GetCopies(int index) const { return index >= 0 && index < m_nCount ? m_copies[index] : 0; }

void COpenDocSet::RefreshThumbnail(CDrawDoc* doc)
{
    const int index = IndexOf(doc);
    if (index >= 0 && m_pStrip)
        m_pStrip->RefreshItem(index);
}

void* COpenDocSet::GetStripItem(int index) const
{
    if (!m_pStrip || index < 0 || index >= m_pStrip->GetItemCount())
        return nullptr;
    return m_pStrip->GetItem(index);
}

int COpenDocSet::SetReference(CDrawDoc* doc, BOOL allDocuments)
{
    m_pReference = doc;
    m_bAllDocuments = allDocuments;
    // The properties are copied now, so later changes to the reference drawing do not alter what
    // is matched. A null drawing leaves the earlier copy in place.
    if (doc)
        m_reference = GetPrintCompatibility(*doc);
    return IndexOf(doc);
}

CDrawDoc* COpenDocSet::NextCompatible(int& position, BOOL onlyWithCopies) const
{
    // For a single drawing the reference is returned once, from a negative position, without
    // regard to its copies; the position of 0 only marks it as delivered and is not its index.
    if (!m_bAllDocuments) {
        if (position >= 0)
            return nullptr;
        position = 0;
        return m_pReference;
    }
    for (int i = position + 1; i < m_nCount; ++i) {
        if (onlyWithCopies && m_copies[i] == 0)
            continue;
        if (GetPrintCompatibility(*m_docs[i]) == m_reference) {
            position = i;
            return m_docs[i];
        }
    }
    // Moving the position past the end makes further calls return nullptr as well.
    position = m_nCount;
    return nullptr;
}

int COpenDocSet::CountCompatible() const
{
    int n = 0;
    // Counts over the whole set, ignoring both the copy counts and the single-drawing mode.
    for (int i = 0; i < m_nCount; ++i)
        n += GetPrintCompatibility(*m_docs[i]) == m_reference;
    return n;
}

void COpenDocSet::SetRecipientRefs(std::unique_ptr<std::vector<LONG>> refs) { m_pRecipientRefs = std::move(refs); }

BOOL COpenDocSet::BeginRecipients()
{
    // Closes a book left open by an earlier run before a new one is made.
    EndRecipients();
    m_pAddressBook = std::make_unique<CAddressBook>();
    const BOOL open = m_pAddressBook->Open();
    g_bAddressBookUnavailable = !open;
    // A book that failed to open is dropped, so a non-null m_pAddressBook means an open one for
    // the methods below.
    if (!open)
        m_pAddressBook.reset();
    return open;
}

BOOL COpenDocSet::QueryRecipients()
{
    m_pCurrentRecipient.reset();
    if (!m_pAddressBook)
        return FALSE;
    m_pCurrentRecipient = m_pAddressBook->QueryRefs(m_pRecipientRefs.get());
    return m_pCurrentRecipient != nullptr;
}

BOOL COpenDocSet::NextRecipient()
{
    m_pCurrentRecipient.reset();
    if (!m_pAddressBook)
        return FALSE;
    m_pCurrentRecipient = m_pAddressBook->GetNext();
    return m_pCurrentRecipient != nullptr;
}

int COpenDocSet::GetRecipientCount() const
{
    // Without an open book or a list of references the count is 1, not 0; an empty list does give
    // 0.
    if (!m_pAddressBook || !m_pRecipientRefs)
        return 1;
    return static_cast<int>(m_pRecipientRefs->size());
}

void COpenDocSet::EndRecipients()
{
    // The current recipient is let go before its book closes. Calling this with no book open does
    // nothing more, so the destructor can call it in any state.
    m_pCurrentRecipient.reset();
    if (m_pAddressBook) {
        m_pAddressBook->Close();
        m_pAddressBook.reset();
    }
}
