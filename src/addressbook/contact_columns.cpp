/*
 * Keeps the columns of a contact list as field ids packed from slot 0, with 0 marking a free slot.
 * The used length is not stored: Count finds it by scanning to the first 0, and the other methods
 * build on that, so additions go to the end and removals close the gap. Layouts read from the
 * settings go through Add, which enforces the rules on known ids, repeats and capacity.
 */
#include "addressbook/contact_columns.h"

#include "addressbook/contact_fields.h"
#include "resources/addressbook_dialog_ids.h"

#include <utility>

CContactColumns CContactColumns::FromSettings(const std::vector<int>& stored)
{
    CContactColumns layout;
    for (const int id : stored)
        layout.Add(id);
    return layout.Count() == 0 ? Default() : layout;
}

CContactColumns CContactColumns::Default()
{
    CContactColumns layout;
    for (const int id : {CONTACT_FIELD_NOM, CONTACT_FIELD_PRENOM, CONTACT_FIELD_TEL1, CONTACT_FIELD_MAIL,
                         CONTACT_FIELD_ADRESSE, CONTACT_FIELD_CP, CONTACT_FIELD_VILLE})
        layout.Add(id);
    return layout;
}

std::vector<int> CContactColumns::ToSettings() const { return std::vector<int>(m_slots.begin(), m_slots.end()); }

int CContactColumns::Count() const
{
    int n = 0;
    while (n < kSlots && m_slots[n] != 0)
        ++n;
    return n;
}

std::vector<int> CContactColumns::Ids() const { return std::vector<int>(m_slots.begin(), m_slots.begin() + Count()); }

int CContactColumns::SlotOf(int fieldId) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_slots[i] == fieldId)
            return i;
    return -1;
}

int CContactColumns::NameSlot() const
{
    const int slot = SlotOf(CONTACT_FIELD_NOM);
    return slot < 0 ? 0 : slot;
}

// The new id goes into the first free slot, index Count(), which keeps the used slots contiguous.
bool CContactColumns::Add(int fieldId)
{
    const int n = Count();
    if (!IsContactField(fieldId) || Contains(fieldId) || n >= kSlots)
        return false;
    m_slots[n] = fieldId;
    return true;
}

UINT CContactColumns::Remove(int slot)
{
    const int n = Count();
    if (slot < 0 || slot >= n)
        return 0;
    const int id = m_slots[slot];
    // A name column may go only while the other one is shown, so a list always keeps something to
    // tell contacts apart once it has one.
    if ((id == CONTACT_FIELD_NOM && !Contains(CONTACT_FIELD_PRENOM)) ||
        (id == CONTACT_FIELD_PRENOM && !Contains(CONTACT_FIELD_NOM)))
        return IDS_KEEP_A_NAME_COLUMN;
    // Later ids move down by one, zeros included, and the last slot is cleared because nothing
    // follows it to copy. Removing slot 1 of 3402, 3403, 3409 leaves 3402, 3409.
    for (int i = slot; i + 1 < kSlots; ++i)
        m_slots[i] = m_slots[i + 1];
    m_slots[kSlots - 1] = 0;
    return 0;
}

int CContactColumns::Move(int slot, int delta)
{
    const int n = Count();
    if (slot < 0 || slot >= n)
        return slot;
    // Zero counts as "next" too: with three columns, Move(0, 0) gives 1, while Move(0, 1) would
    // target -1 and leaves the order alone.
    const int target = delta < 1 ? slot + 1 : slot - 1;
    if (target < 0 || target >= n)
        return slot;
    std::swap(m_slots[slot], m_slots[target]);
    return target;
}
