/*
 * Settles the control characters first and leaves the rest to the code page.
 */
#include "view/core/typed_char.h"

#include "platform/core/encoding.h"

int TypedCharCode(char32_t c)
{
    if (c == 8 || c == 13)
        return static_cast<int>(c);
    if (c < 32 || c == 127)
        return -1;
    return UnicodeToCp1252(c);
}
