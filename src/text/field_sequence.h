// The merge-field composer's model: the fields and composites offered, the sequence the user
// builds from them, and its expansion into the field codes that are typed into a new text.
// Model code: the dialogs over it only show it.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <string>
#include <vector>

// String ids of the four composites offered before the single fields.
enum : int {
    FIELD_COMPOSITE_NAME_ADDRESS = 3350,
    FIELD_COMPOSITE_NAME_ADDRESS_PHONE = 3351,
    FIELD_COMPOSITE_COUPLE = 3352,
    FIELD_COMPOSITE_BUSINESS_CARD = 3353,
    FIELD_FIRST_ID = 3400,
    FIELD_LAST_ID = 3434,
};

// The code of the single-field dialog's choice: field index, sender (radio 0) or recipient (1).
WORD FieldCodeForChoice(int fieldIndex, int radio);

// The display label of a field or composite id, prefixed with the sender or recipient family.
std::string FieldSequenceEntryText(int id, int radio);

class CFieldSequence {
public:
    static constexpr int kSlots = 45;
    static constexpr int kMaxCodes = 200;
    static constexpr int kAvailable = 4 + (FIELD_LAST_ID - FIELD_FIRST_ID + 1);

    CFieldSequence();

    // The ids offered: the four composites, then the fields in id order.
    const std::array<int, kAvailable>& Available() const { return m_available; }
    // Appends the available entry; false when it is listed already or the sequence is full.
    bool Add(int availableIndex);
    // Removes the entry and closes the gap; false for no such entry.
    bool Remove(int index);
    // The spin: a delta below 1 moves the entry one down, 1 or more one up. Returns the index
    // of the entry afterwards (unchanged at either end).
    int Move(int index, int delta);

    int Count() const;
    int IdAt(int index) const { return index >= 0 && index < kSlots ? m_slots[index] : 0; }
    // The codes of the sequence, sender fields for radio 0 and recipient fields otherwise; at
    // most kMaxCodes, ending before the field that would pass it.
    std::vector<WORD> Expand(int radio) const;

private:
    std::array<int, kAvailable> m_available{};
    std::array<int, kSlots> m_slots{};
};
