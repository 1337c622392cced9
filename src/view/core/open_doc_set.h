// The drawings the user opened (at most 20, in order of opening) with what the multi-document
// print and the merge print need of them: copies per drawing, the reference drawing and the
// drawings compatible with it, the print options, and the recipient contacts walked one by one.
// The document strip shows the table through IOpenDocStrip. No window code.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CAddressBook;
class CContact;
class CDrawDoc;

// The document strip's side of the table: one item per registered drawing, by index.
class IOpenDocStrip {
public:
    virtual ~IOpenDocStrip() = default;
    // Appends an item for the drawing without rendering its thumbnail.
    virtual void AddDocument(CDrawDoc* doc) = 0;
    virtual void RemoveItem(int index) = 0;
    // The cached thumbnail of the item is dropped; the next paint renders it again.
    virtual void RefreshItem(int index) = 0;
    virtual int GetItemCount() const = 0;
    // Opaque item of the strip's gallery, null beyond its count.
    virtual void* GetItem(int index) const = 0;
};

// The three values a drawing must share with the reference drawing to be printed with it.
struct PrintCompatibility {
    int paperId = 0;
    BOOL landscape = FALSE;
    BOOL usesRecipients = FALSE;
    bool operator==(const PrintCompatibility&) const = default;
};

// Whether the texts of the drawing use recipient and sender merge fields; TRUE when either.
BOOL GetDocumentFieldUse(const CDrawDoc& doc, BOOL& recipient, BOOL& sender);
PrintCompatibility GetPrintCompatibility(const CDrawDoc& doc);

class COpenDocSet {
public:
    static constexpr int kMaxDocuments = 20;

    COpenDocSet();
    ~COpenDocSet();
    COpenDocSet(const COpenDocSet&) = delete;
    COpenDocSet& operator=(const COpenDocSet&) = delete;

    // The strip the table feeds (not owned; null: none). A strip given later than the first
    // drawings gets an item for each drawing already registered.
    void SetStrip(IOpenDocStrip* strip);
    IOpenDocStrip* GetStrip() const { return m_pStrip; }

    // FALSE when the drawing is already registered or the table is full; else 1 copy.
    BOOL Add(CDrawDoc* doc);
    // FALSE when not registered; the later drawings and their copies move down one.
    BOOL Remove(CDrawDoc* doc);
    // The registered drawing whose file the path names (IsSamePath: another spelling of the
    // same file matches, a name differing only by case does not); null when none.
    CDrawDoc* FindByPath(const std::string& path) const;
    // The registered drawing after position (start with -1), or null.
    CDrawDoc* NextDocument(int& position) const;
    int GetCount() const { return m_nCount; }
    int IndexOf(const CDrawDoc* doc) const;
    void SetCopies(int index, int copies);
    int GetCopies(int index) const;
    void RefreshThumbnail(CDrawDoc* doc);
    void* GetStripItem(int index) const;

    // The drawing the print starts from; its index, or -1 when it is not registered.
    int SetReference(CDrawDoc* doc, BOOL allDocuments);
    CDrawDoc* GetReference() const { return m_pReference; }
    // Without the all-documents flag: the reference drawing once, then null. With it: the next
    // registered drawing compatible with the reference, skipping those without copies when
    // onlyWithCopies.
    CDrawDoc* NextCompatible(int& position, BOOL onlyWithCopies) const;
    int CountCompatible() const;

    // The contacts to print for (refs); replaces and frees the old list.
    void SetRecipientRefs(std::unique_ptr<std::vector<LONG>> refs);
    void DeleteRecipientRefs() { m_pRecipientRefs.reset(); }
    const std::vector<LONG>* GetRecipientRefs() const { return m_pRecipientRefs.get(); }

    // Merge print: opens the address book; FALSE (g_bAddressBookUnavailable set) when it
    // cannot be opened.
    BOOL BeginRecipients();
    BOOL QueryRecipients();
    BOOL NextRecipient();
    // 1 without an address book or without refs, else the number of refs.
    int GetRecipientCount() const;
    void EndRecipients();
    CContact* GetCurrentRecipient() const { return m_pCurrentRecipient.get(); }
    BOOL IsMergeRunning() const { return m_bMergeRunning; }
    void SetMergeRunning(BOOL running) { m_bMergeRunning = running; }

    // Print options, as the print preview sets them.
    int m_nBleed = 0;
    BOOL m_bMirror = FALSE;
    BOOL m_bFastQuality = TRUE;
    BOOL m_bShowSlotOutlines = TRUE;
    BOOL m_bTestPrint = FALSE;
    BOOL m_bColour = TRUE;
    int m_nInkThirds = 1;
    int m_nStartSlot = 0;

private:
    IOpenDocStrip* m_pStrip = nullptr;
    std::unique_ptr<std::vector<LONG>> m_pRecipientRefs;
    std::array<CDrawDoc*, kMaxDocuments> m_docs{};
    CDrawDoc* m_pReference = nullptr;
    std::array<BYTE, kMaxDocuments> m_copies{};
    int m_nCount = 0;
    BOOL m_bAllDocuments = FALSE;
    BOOL m_bMergeRunning = FALSE;
    PrintCompatibility m_reference;
    std::unique_ptr<CAddressBook> m_pAddressBook;
    std::unique_ptr<CContact> m_pCurrentRecipient;
};
