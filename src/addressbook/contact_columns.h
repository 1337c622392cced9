// The column layout of the contact lists: 41 slots of contact field ids, the used ones
// contiguous from slot 0, each field at most once. The column chooser edits a copy; the
// address-book and sender lists show one column per used slot.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <vector>

class CContactColumns {
public:
    static constexpr int kSlots = 41;

    CContactColumns() = default;
    // The layout the settings hold: unknown ids and repeats are dropped, the rest closes up,
    // and at most 41 are taken. A layout left empty becomes the default one.
    static CContactColumns FromSettings(const std::vector<int>& stored);
    // nom, prenom, tel1, mail, adresse, cp, ville.
    static CContactColumns Default();
    std::vector<int> ToSettings() const;

    int Count() const;
    int At(int slot) const { return slot >= 0 && slot < kSlots ? m_slots[slot] : 0; }
    // The used slots' field ids, in order.
    std::vector<int> Ids() const;
    bool Contains(int fieldId) const { return SlotOf(fieldId) >= 0; }
    int SlotOf(int fieldId) const;
    // The slot that orders the list at first: the one holding nom, else 0.
    int NameSlot() const;

    // Appends a field; false (nothing changes) for an unknown field, one already shown, or a
    // full layout.
    bool Add(int fieldId);
    // Removes the slot's column and closes the gap. Refused with message 10020 when it would
    // leave neither nom nor prenom; 0 when done or when the slot is not used.
    UINT Remove(int slot);
    // Exchanges the slot with the next one (delta below 1) or the previous one (1 or more);
    // gives the slot the column is in afterwards.
    int Move(int slot, int delta);

private:
    std::array<int, kSlots> m_slots{};
};
