// String ids of the address book: the field labels (3400 + i, shared with the merge fields),
// the sample contact's values (7000 + i) and the letter tabs of the contact lists.
#pragma once

enum : unsigned {
    IDS_CONTACT_FIELD_FIRST = 3400,  // label of contact field id 3400 + i
    IDS_SAMPLE_FIELD_FIRST = 7000,   // sample value of field 3400 + i, for i in 0..28
    IDS_SAMPLE_BIRTH_DATE = 7029,    // "dd/mm/yyyy"
    IDS_SAMPLE_NAME_DAY = 7030,      // "dd/mm"
    IDS_SAMPLE_CONJOINT = 7031,
    IDS_SAMPLE_CONJOINT_NOM = 7032,
    IDS_SAMPLE_NOTES = 7033,
    IDS_SAMPLE_COMP_ADRESSE = 7034,
};
