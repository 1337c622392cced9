// String ids that the rich text reads: merge-field names and labels.
#pragma once

enum : unsigned {
    IDS_FIELD_NAME_FIRST = 3400,    // 3400 + i: display name of contact field i (35 fields)
    IDS_FIELD_LABEL_FIRST = 3480,   // 3480 + k: fixed label k (4 labels)
    IDS_FIELD_RECIPIENT = 3737,     // family label of recipient fields
    IDS_FIELD_SENDER = 3738,        // family label of sender fields
};
