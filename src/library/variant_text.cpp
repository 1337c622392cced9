/*
 * Packs several wordings of one text into a single string and takes one of them out again, and
 * turns a number with an optional variant into a short address and back. Building alternates two
 * steps: the prefix shared at the current offsets is copied once, then each wording's stretch up
 * to the next shared run goes into a group of '#' marks. Offsets are kept per wording, in bytes,
 * and mark how much of it is already packed.
 */
#include "library/variant_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// How many characters a run of common text must have to anchor the next group.
constexpr size_t kAnchorLength = 10;

bool Present(const std::string* const* texts, int i) { return texts[i] && !texts[i]->empty(); }

} // namespace

// Walks the text group by group, copying the run before a group and then the wanted wording. For
// "a#b#c#d#e#f" the marks are 1, 3, 5, 7 and 9, so k 1 gives "acf" and k -1 gives "af". text and
// out must be separate strings, since out is emptied before text is read.
void SelectTextVariant(int k, const std::string& text, std::string& out)
{
    out.clear();
    size_t pos = 0;
    for (;;) {
        const size_t start = text.find('#', pos);
        if (start == std::string::npos)
            break;
        size_t marks[5] = {start};
        for (int m = 1; m < 5; ++m) {
            marks[m] = text.find('#', marks[m - 1] + 1);
            if (marks[m] == std::string::npos) {
                // Replaces whatever earlier groups have already put into out.
                out = text;
                return;
            }
        }
        out.append(text, pos, start - pos);
        if (k >= 0 && k <= 3)
            out.append(text, marks[k] + 1, marks[k + 1] - marks[k] - 1);
        pos = marks[4] + 1;
    }
    out.append(text, pos, std::string::npos);
}

// Measures each present text against the first one; a later text can only shorten the result. No
// offset may exceed its text's size, or the unsigned subtraction wraps. A single present text
// gives its whole remainder, and "Turn left" with "Turn right" gives 5.
size_t CommonPrefixLength(const std::string* const* texts, const size_t* offsets, int count)
{
    size_t length = std::string::npos;
    const std::string* first = nullptr;
    size_t firstOffset = 0;
    for (int i = 0; i < count; ++i) {
        if (!Present(texts, i))
            continue;
        const std::string& t = *texts[i];
        if (!first) {
            first = &t;
            firstOffset = offsets[i];
            length = t.size() - offsets[i];
            continue;
        }
        size_t n = 0;
        const size_t limit = std::min(length, t.size() - offsets[i]);
        while (n < limit && t[offsets[i] + n] == (*first)[firstOffset + n])
            ++n;
        length = n;
    }
    return first ? length : 0;
}

namespace {

// Where each present text reaches the next run that all of them share (at least the anchor
// length, or what is left of the shortest); without one, each text's whole remainder.
void FindCommonRun(const std::string* const* texts, const size_t* offsets, int count, std::vector<size_t>& cut)
{
    cut.assign(count, 0);
    size_t shortest = std::string::npos;
    for (int i = 0; i < count; ++i)
        if (Present(texts, i)) {
            cut[i] = texts[i]->size() - offsets[i];
            shortest = std::min(shortest, cut[i]);
        }
    // With ten bytes or fewer left in some text no anchor is sought, and the whole remainders set
    // above form the last group.
    if (shortest == std::string::npos || shortest <= kAnchorLength)
        return;
    // p starts at 1, so an anchor takes at least one byte from text i and the loop in
    // BuildVariantText moves on. The smallest p wins.
    for (size_t p = 1;; ++p) {
        for (int i = 0; i < count; ++i)
            if (Present(texts, i) && texts[i]->size() - offsets[i] <= p)
                return; // some text ends here: no anchor
        for (int i = 0; i < count; ++i) {
            if (!Present(texts, i))
                continue;
            // Near the end of its text the window is shorter than ten bytes, down to one, so a
            // short shared tail can anchor too.
            const std::string window = texts[i]->substr(offsets[i] + p, kAnchorLength);
            std::vector<size_t> found(count, 0);
            found[i] = p;
            bool everywhere = true;
            for (int j = 0; j < count && everywhere; ++j) {
                if (j == i || !Present(texts, j))
                    continue;
                // The search starts at the offset itself, so found[j] may be 0, which leaves
                // wording j empty in this group.
                const size_t at = texts[j]->find(window, offsets[j]);
                everywhere = at != std::string::npos;
                if (everywhere)
                    found[j] = at - offsets[j];
            }
            if (everywhere) {
                cut = found;
                return;
            }
        }
    }
}

} // namespace

// "Go left" and "Go right" with two absent wordings give "Go #left#right###". Absent wordings
// still get their '#', and it takes a count of 4 to produce the five marks per group that
// SelectTextVariant expects.
std::string BuildVariantText(const std::string* const* texts, int count)
{
    std::string out;
    bool any = false;
    for (int i = 0; i < count; ++i)
        any = any || Present(texts, i);
    if (!any)
        return out;
    std::vector<size_t> offsets(count, 0), cut;
    for (;;) {
        const size_t prefix = CommonPrefixLength(texts, offsets.data(), count);
        if (prefix > 0) {
            const int first = [&] {
                for (int i = 0; i < count; ++i)
                    if (Present(texts, i))
                        return i;
                return 0;
            }();
            out.append(*texts[first], offsets[first], prefix);
            for (int i = 0; i < count; ++i)
                if (Present(texts, i))
                    offsets[i] += prefix;
        }
        bool left = false;
        for (int i = 0; i < count; ++i)
            left = left || (Present(texts, i) && offsets[i] < texts[i]->size());
        if (!left)
            break;
        // The cuts end where the shared run begins, so the next pass copies that run as the common
        // prefix.
        FindCommonRun(texts, offsets.data(), count, cut);
        out += '#';
        for (int i = 0; i < count; ++i) {
            if (Present(texts, i) && cut[i] > 0) {
                out.append(*texts[i], offsets[i], cut[i]);
                offsets[i] += cut[i];
            }
            out += '#';
        }
    }
    return out;
}

// "12.b" gives number 12 and variant 1, "12" gives 12 and -1. The outputs count only when the
// result is true.
bool ParseTextItemAddress(const std::string& text, int& number, int& variant)
{
    char letter = 0;
    const int read = std::sscanf(text.c_str(), "%d.%c", &number, &letter);
    if (read == 2) {
        variant = letter - 'a';
        return number >= 1 && variant >= 0 && variant <= 3;
    }
    variant = -1;
    return read == 1 && number >= 1;
}

std::string FormatTextItemAddress(int number, int variant)
{
    // The longest int takes 11 characters, so the number, the dot, the letter and the final zero
    // fit easily.
    char text[32];
    if (variant >= 0 && variant <= 3)
        std::snprintf(text, sizeof text, "%d.%c", number, 'a' + variant);
    else
        std::snprintf(text, sizeof text, "%d", number);
    return text;
}
