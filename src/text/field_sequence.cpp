/*
 * Keeps an ordered list of field and composite ids and expands it into character codes. The
 * constructor fills the table of ids on offer; Add copies ids from it into m_slots, where zero
 * marks a free slot. Add, Remove and Move keep the used slots together at the front, which Count
 * relies on, and Expand walks them, replacing composites through CompositeParts.
 */
#include "text/field_sequence.h"

#include "platform/core/ui_services.h"
#include "resources/text_ids.h"
#include "text/field_codes.h"

#include <algorithm>

namespace {

// The fields of a composite as offsets from the family base; negative values are literal codes.
constexpr int kSpace = -32;
constexpr int kBreak = -PARAGRAPH_BREAK;
// Label(1) is -16385, which Expand negates back to 0x4001.
constexpr int Label(int k) { return -(FIELD_CODE_LABEL + k); }

// The lists are static because a reference is returned. An unknown id gets the empty list and so
// expands to nothing.
const std::vector<int>& CompositeParts(int id)
{
    static const std::vector<int> nameAddress = {3, kSpace, 2, kBreak, 4, kBreak, 6, kSpace, 7, kBreak};
    static const std::vector<int> nameAddressPhone = {3, kSpace, 2, kBreak, 4, kBreak, 6, kSpace, 7, kBreak,
                                                      Label(1), 9, kBreak};
    static const std::vector<int> couple = {3, Label(0), 31, kSpace, 2, kBreak, 4, kBreak, 6, kSpace, 7, kBreak,
                                            Label(1), 9, kBreak};
    static const std::vector<int> businessCard = {3,  kSpace, 2,  kBreak, 15, kBreak,   16, kBreak,   18,
                                                  kSpace, 19, kBreak, Label(1), 23, kBreak, Label(2), 25, kBreak,
                                                  Label(3), 27, kBreak};
    static const std::vector<int> none;
    switch (id) {
    case FIELD_COMPOSITE_NAME_ADDRESS: return nameAddress;
    case FIELD_COMPOSITE_NAME_ADDRESS_PHONE: return nameAddressPhone;
    case FIELD_COMPOSITE_COUPLE: return couple;
    case FIELD_COMPOSITE_BUSINESS_CARD: return businessCard;
    default: return none;
    }
}

} // namespace

// Index 3 gives 0x2003 for radio 0 and 0x1003 for radio 1. Pass only those two: this function
// takes other values as the recipient, FieldSequenceEntryText as the sender.
WORD FieldCodeForChoice(int fieldIndex, int radio)
{
    return static_cast<WORD>(fieldIndex + (radio == 0 ? FIELD_CODE_SENDER : FIELD_CODE_RECIPIENT));
}

std::string FieldSequenceEntryText(int id, int radio)
{
    return LoadResString(radio == 1 ? IDS_FIELD_RECIPIENT : IDS_FIELD_SENDER) + LoadResString(id);
}

CFieldSequence::CFieldSequence()
{
    int k = 0;
    for (int id = FIELD_COMPOSITE_NAME_ADDRESS; id <= FIELD_COMPOSITE_BUSINESS_CARD; ++id)
        m_available[k++] = id;
    for (int id = FIELD_FIRST_ID; id <= FIELD_LAST_ID; ++id)
        m_available[k++] = id;
}

int CFieldSequence::Count() const
{
    return static_cast<int>(std::find(m_slots.begin(), m_slots.end(), 0) - m_slots.begin());
}

bool CFieldSequence::Add(int availableIndex)
{
    if (availableIndex < 0 || availableIndex >= kAvailable)
        return false;
    const int id = m_available[availableIndex];
    // The 39 ids on offer are distinct and repeats are refused, so the 45 slots cannot fill up;
    // the count test guards the write below should the table grow.
    const int count = Count();
    // Entries are told apart by their id: two fields whose labels read alike stay distinct.
    if (count >= kSlots || std::find(m_slots.begin(), m_slots.begin() + count, id) != m_slots.begin() + count)
        return false;
    m_slots[count] = id;
    return true;
}

bool CFieldSequence::Remove(int index)
{
    const int count = Count();
    if (index < 0 || index >= count)
        return false;
    // Later entries move forward one slot, and the last used slot is cleared, as its entry would
    // otherwise stand twice.
    std::move(m_slots.begin() + index + 1, m_slots.begin() + count, m_slots.begin() + index);
    m_slots[count - 1] = 0;
    return true;
}

int CFieldSequence::Move(int index, int delta)
{
    const int count = Count();
    if (index < 0 || index >= count)
        return index;
    const int other = delta < 1 ? index + 1 : index - 1;
    if (other < 0 || other >= count)
        return index;
    std::swap(m_slots[index], m_slots[other]);
    return other;
}

std::vector<WORD> CFieldSequence::Expand(int radio) const
{
    const int base = radio > 0 ? FIELD_CODE_RECIPIENT : FIELD_CODE_SENDER;
    std::vector<WORD> codes;
    // Expansion stops at the first entry that does not fit instead of trying shorter ones after
    // it, so the result is an unbroken start of the sequence. The 35 fields and four composites
    // together need 35 + 59 = 94 codes, below the limit of 200.
    auto fits = [&](size_t more) { return codes.size() + more <= static_cast<size_t>(kMaxCodes); };
    for (int id : m_slots) {
        if (id == 0)
            continue;
        if (id >= FIELD_FIRST_ID && id <= FIELD_LAST_ID) {
            if (!fits(1))
                break;
            codes.push_back(static_cast<WORD>(base + id - FIELD_FIRST_ID));
            continue;
        }
        const std::vector<int>& parts = CompositeParts(id);
        // A composite goes in whole or not at all, so that no address is cut in the middle.
        if (!fits(parts.size()))
            break;
        for (int part : parts)
            codes.push_back(static_cast<WORD>(part < 0 ? -part : base + part));
    }
    return codes;
}
