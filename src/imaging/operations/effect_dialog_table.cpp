/*
 * Turns an operation number and the limits handed over with it into one EffectDialogLayout, then
 * converts the values a dialog collected into the words an operation reads. EffectDialogFor sends
 * the operations with a single level slider through a shared branch and picks the others in a
 * switch. A typical slider case fills the sliders, copies their starts into the start words, then
 * sets the words of the point, edits or radio buttons. PreviewWords and ResultWords later walk the
 * same slider and edit rows to scale the values. Nothing is remembered between calls, so the
 * caller keeps the layout and passes it back in.
 */
#include "imaging/operations/effect_dialog_table.h"

#include <algorithm>

namespace {

// The launcher's limits, read without running off a short array.
struct Limits {
    // A borrowed view: the limits are copied into the layout as plain numbers, so the caller's
    // array need not outlive EffectDialogFor.
    std::span<const int> v;
    int operator[](std::size_t i) const { return i < v.size() ? v[i] : 0; }
};

// Takes three consecutive limits from first on as lowest, highest and starting value, so the next
// group begins at first + 3. Limits {1, 50, 10} with first 0 give a range of 1 to 50 opening at
// 10; a group past the end of the limits gives 0, 0, 0.
EffectSlider Slider(int control, const Limits& l, std::size_t first, int divisor, int word,
                    WordScale scale = WordScale::Plain)
{
    return EffectSlider{control, l[first], l[first + 1], l[first + 2], divisor, word, scale};
}

// Must run after the sliders are filled. The start is copied as handed over, not held within the
// range; SliderStartPosition does that for display. Words without a slider are left alone.
void StartFromSliders(EffectDialogLayout& s)
{
    for (const EffectSlider& slider : s.sliders)
        s.start.p[slider.word] = slider.start;
}

// Uses two consecutive limits and two consecutive words, x before y, so the layout must leave word
// + 1 free of other controls.
void Point(EffectDialogLayout& s, int word, const Limits& l, std::size_t first, MarkerShape marker)
{
    s.hasPoint = true;
    s.pointWord = word;
    s.start.p[word] = l[first];
    s.start.p[word + 1] = l[first + 1];
    s.marker = marker;
}

// An operation listed here is answered before the switch in EffectDialogFor, so a case for it
// there would never be reached.
bool IsLevelOperation(int op)
{
    switch (op) {
    case 1: case 2: case 4: case 5: case 6: case 8: case 10: case 11: case 12: case 13: case 14: case 16: case 17:
    case 19: case 20: case 21: case 22: case 37: case 44: case 45: case 46: case 50: case 51: case 52: case 53:
    case 59: case 65: case 88: case 106: case 107: case 115:
        return true;
    default:
        return false;
    }
}

// The radio buttons of one word, valued 0, 1, 2... in the order given.
void Radios(EffectDialogLayout& s, int word, std::initializer_list<int> controls)
{
    // The value is the position in the list, not derived from the control number: {132, 134, 136}
    // gives 0, 1 and 2.
    int value = 0;
    for (int control : controls)
        s.radios.push_back(EffectRadio{control, word, value++});
}

} // namespace

// A range of 0 to 100 with divisor 20 gives 5. A range narrower than the divisor gives 0, as does
// a divisor of 0.
int SliderPageSize(int lo, int hi, int divisor) { return divisor ? (hi - lo) / divisor : 0; }

// std::clamp requires its bounds in order, so an upper bound below lo is raised to lo: a range of
// 5 to 3 with start 9 opens at 5.
int SliderStartPosition(const EffectSlider& slider) { return std::clamp(slider.start, slider.lo, std::max(slider.lo, slider.hi)); }

int SelectedRadio(const EffectDialogLayout& layout, int word, int value)
{
    for (const EffectRadio& r : layout.radios)
        if (r.word == word && r.value == value)
            return r.control;
    return 0;
}

EffectDialogLayout EffectDialogFor(int op, std::span<const int> limitSpan)
{
    const Limits l{limitSpan};
    EffectDialogLayout s;
    s.op = op;
    s.kind = EffectDialogKind::Sliders;
    if (IsLevelOperation(op)) {
        s.templateId = 204;
        s.resultControl = 249;
        s.beforeControl = 374;
        s.crop = true;
        // The only slider fills word 0; recomputesOnRelease is set on it afterwards because Slider
        // leaves that field at its default.
        s.sliders = {Slider(154, l, 0, 20, 0)};
        s.sliders[0].recomputesOnRelease = true;
        s.okReadsSliders = true;
        StartFromSliders(s);
        return s;
    }
    switch (op) {
    case 73: case 100:
        s.templateId = 227;
        s.sliders = {Slider(430, l, 0, 20, 0)};
        StartFromSliders(s);
        Point(s, 1, l, 3, MarkerShape::Cross);
        break;
    case 74: case 75: case 76:
        s.templateId = 228;
        // Word 1 is what MarkerRadii reads as the circle's radius, so the second slider must stay
        // on that word. The point follows in words 2 and 3, from limits 6 and 7.
        s.sliders = {Slider(430, l, 0, 20, 0), Slider(432, l, 3, 20, 1)};
        StartFromSliders(s);
        Point(s, 2, l, 6, MarkerShape::Circle);
        break;
    case 66:
        s.templateId = 229;
        s.crop = true;
        // The rows follow the order of the limits, not of the words: the third slider fills word 1
        // and the second fills word 2. At 50 on a picture 800 wide, the first gives MulDiv(50,
        // 800, 200) = 200.
        s.sliders = {Slider(434, l, 0, 20, 0, WordScale::HalfWidth), Slider(436, l, 3, 20, 2, WordScale::HalfHeight),
                     Slider(435, l, 6, 10, 1), Slider(437, l, 9, 10, 3)};
        StartFromSliders(s);
        Radios(s, 4, {132, 134, 136});
        break;
    case 58:
        s.templateId = 230;
        s.sliders = {Slider(131, l, 0, 20, 0), Slider(432, l, 3, 20, 1)};
        StartFromSliders(s);
        Point(s, 2, l, 6, MarkerShape::Circle);
        Radios(s, 4, {132, 134, 136});
        s.anyClickRecomputes = true;
        break;
    case 67:
        s.templateId = 232;
        // The two radius sliders share one range.
        s.sliders = {Slider(430, l, 0, 20, 0), Slider(441, l, 3, 20, 1), Slider(433, l, 3, 20, 2)};
        s.sliders[0].recomputesOnRelease = true;
        StartFromSliders(s);
        // The ellipse takes its radii from words 1 and 2, so the centre moves on to words 3 and 4.
        // Its limits start at 6 because the two radius sliders use up only one group.
        Point(s, 3, l, 6, MarkerShape::Ellipse);
        break;
    case 69: case 70: case 96: case 97: case 98: case 99:
        s.templateId = 233;
        s.crop = true;
        s.sliders = {Slider(432, l, 0, 20, 0, WordScale::Preview)};
        StartFromSliders(s);
        break;
    case 102: case 111: case 112: case 113: case 114:
        s.templateId = 236;
        // Words 1 to 4 must keep this order, since KeepPairsOrdered compares 1 with 2 and 3 with 4
        // by index.
        s.sliders = {Slider(446, l, 0, 20, 0), Slider(449, l, 3, 10, 1, WordScale::Preview),
                     Slider(448, l, 6, 10, 2, WordScale::Preview), Slider(447, l, 9, 10, 3), Slider(438, l, 12, 10, 4)};
        StartFromSliders(s);
        s.orderedPairs = true;
        break;
    case 79:
        s.templateId = 237;
        s.sliders = {Slider(450, l, 0, 10, 0), Slider(451, l, 3, 10, 1)};
        StartFromSliders(s);
        break;
    case 105:
        s.templateId = 238;
        s.sliders = {Slider(452, l, 0, 20, 0), Slider(453, l, 3, 10, 1, WordScale::PreviewPlusOne)};
        StartFromSliders(s);
        Radios(s, 2, {132, 133, 134});
        Radios(s, 3, {135, 136});
        Radios(s, 4, {137, 138});
        // Radio buttons carry no start of their own, so their opening values are read from the
        // limits after the two slider groups, at 6, 7 and 8.
        s.start.p[2] = l[6];
        s.start.p[3] = l[7];
        s.start.p[4] = l[8];
        break;
    case 3: case 64: case 85: case 86: case 87: case 95: case 103: case 104:
        s.templateId = 240;
        s.crop = op != 103 && op != 104;
        s.sliders = {Slider(430, l, 0, 20, 0, WordScale::Preview)};
        StartFromSliders(s);
        break;
    case 108:
        s.templateId = 241;
        Radios(s, 0, {132, 133});
        Radios(s, 1, {134, 135});
        break;
    case 109:
        // The launcher hands the threshold's limits before the stroke's.
        s.templateId = 242;
        s.sliders = {Slider(463, l, 3, 20, 0, WordScale::Preview), Slider(452, l, 0, 20, 1)};
        StartFromSliders(s);
        break;
    case 60: case 61: case 62: case 63:
        s.templateId = 244;
        s.sliders = {Slider(465, l, 0, 20, 0)};
        StartFromSliders(s);
        Radios(s, 1, {132, 133, 134});
        // The slider uses limits 0 to 2, so the opening radio value is the fourth limit.
        s.start.p[1] = l[3];
        break;
    case 110:
        s.templateId = 282;
        s.sliders = {Slider(450, l, 0, 10, 0, WordScale::Preview), Slider(451, l, 3, 10, 1, WordScale::Preview)};
        StartFromSliders(s);
        break;
    case 56:
        s.kind = EffectDialogKind::Weights;
        s.templateId = 207;
        s.resultControl = 378;
        s.beforeControl = 377;
        s.sliders = {EffectSlider{398, 0, 100, 30, 20, 0}};
        // The row opens adding up to 100: SplitRowRest(30) gives the same 35 and 35. The words are
        // set directly because the slider alone would supply only word 0.
        s.start = ImageOpParams{{30, 35, 35, 0, 0, 0}};
        s.rows = {EffectWeightRow{398, {0, 1, 2}, 397, {399, 340, 401, 400, 341, 402}, 10041}};
        s.numbers = {{339, 0}, {340, 1}, {341, 2}, {342, 3}, {343, 4}, {344, 5}};
        s.previewButton = 249;
        break;
    case 54:
        s.templateId = 211;
        s.resultControl = 250;
        s.beforeControl = 375;
        s.crop = true;
        s.colour = EffectColourButton{249, 0, {339, 364, 365}};
        break;
    case 55:
        s.kind = EffectDialogKind::Weights;
        s.templateId = 212;
        s.resultControl = 380;
        s.beforeControl = 379;
        s.crop = true;
        // The sliders sit on words 0, 4 and 8, the diagonal of a three by three matrix, and each
        // opens at 100. StartFromSliders writes just those three words.
        s.sliders = {EffectSlider{398, 0, 100, 100, 20, 0}, EffectSlider{399, 0, 100, 100, 20, 4},
                     EffectSlider{401, 0, 100, 100, 20, 8}};
        StartFromSliders(s);
        // In each row the slider's own word comes first, hence {4, 3, 5} and {8, 6, 7}: the first
        // word is set by the slider and the other two receive the rest.
        s.rows = {EffectWeightRow{398, {0, 1, 2}, 404, {405, 407, 347, 348, 406, 408}, 10042},
                  EffectWeightRow{399, {4, 3, 5}, 400, {409, 411, 349, 351, 413, 414}, 10043},
                  EffectWeightRow{401, {8, 6, 7}, 402, {410, 412, 352, 353, 415, 416}, 10044}};
        // Control numbers run in step with the words, from 346 for word 0 to 354 for word 8.
        for (int word = 0; word < 9; ++word)
            s.numbers.push_back(EffectNumberEdit{346 + word, word});
        s.previewButton = 249;
        break;
    case 18:
        s.kind = EffectDialogKind::ColorReplace;
        s.templateId = 213;
        s.resultControl = 373;
        s.start = ImageOpParams{{255, 0, 0, 255, 0, 0}};
        break;
    case 101:
        s.templateId = 231;
        s.waitCursor = false;
        s.edits = {EffectEdit{439, 0}, EffectEdit{440, 1, WordScale::Preview}};
        Radios(s, 2, {132, 133, 134, 135, 136});
        s.start = ImageOpParams{{10, 10, 0}};
        break;
    case 77: case 78:
        s.templateId = 234;
        s.colour = EffectColourButton{249, 3, {}};
        s.crop = true;
        s.sliders = {Slider(445, l, 0, 20, 2)};
        StartFromSliders(s);
        s.edits = {EffectEdit{443, 0, WordScale::Preview}, EffectEdit{444, 1, WordScale::Preview}};
        // Limits 3 and 4 open the two edits; limits 5 to 7 open the colour in words 3 to 5,
        // matching the first word given to the colour button.
        s.start.p[0] = l[3];
        s.start.p[1] = l[4];
        s.start.p[3] = l[5];
        s.start.p[4] = l[6];
        s.start.p[5] = l[7];
        break;
    case 84:
        s.kind = EffectDialogKind::TwoPictures;
        s.templateId = 257;
        break;
    default:
        s.kind = EffectDialogKind::None;
        break;
    }
    return s;
}

namespace {

// The preview scales act only when preview is set, while the half-size scales apply in both passes
// and differ only by the size passed in. For value 3 at scale 0.5, Preview gives 1 and
// PreviewPlusOne gives 2, so a small non-negative value cannot vanish to 0 with the latter.
int Scaled(WordScale scale, int value, float s, SIZE size, bool preview)
{
    switch (scale) {
    case WordScale::Preview: return preview ? static_cast<int>(static_cast<float>(value) * s) : value;
    case WordScale::PreviewPlusOne: return preview ? static_cast<int>(static_cast<double>(value) * s + 1.0) : value;
    case WordScale::HalfWidth: return MulDiv(value, size.cx, 200);
    case WordScale::HalfHeight: return MulDiv(value, size.cy, 200);
    case WordScale::Plain: break;
    }
    return value;
}

ImageOpParams Words(const EffectDialogLayout& layout, const ImageOpParams& values, float scale, SIZE size, bool preview)
{
    // Starting from a copy lets words without a slider or edit, such as radio choices, points and
    // colours, pass through unscaled.
    ImageOpParams words = values;
    for (const EffectSlider& slider : layout.sliders)
        words.p[slider.word] = Scaled(slider.scale, values.p[slider.word], scale, size, preview);
    for (const EffectEdit& edit : layout.edits)
        words.p[edit.word] = Scaled(edit.scale, values.p[edit.word], scale, size, preview);
    return words;
}

} // namespace

ImageOpParams PreviewWords(const EffectDialogLayout& layout, const ImageOpParams& values, float scale, SIZE previewSize)
{
    return Words(layout, values, scale, previewSize, true);
}

ImageOpParams ResultWords(const EffectDialogLayout& layout, const ImageOpParams& values, SIZE pictureSize)
{
    // With preview false the scale is not used; 1.0f only fills the parameter.
    return Words(layout, values, 1.0f, pictureSize, false);
}

SIZE MarkerRadii(const EffectDialogLayout& layout, const ImageOpParams& values, SIZE resultSize)
{
    switch (layout.marker) {
    case MarkerShape::Circle: {
        // The circle measures both radii against the height, so it stays round on a wide picture:
        // 25 on a height of 200 gives 50 each way.
        const int r = MulDiv(values.p[1], resultSize.cy, 100);
        return SIZE{r, r};
    }
    case MarkerShape::Ellipse:
        return SIZE{MulDiv(values.p[1], resultSize.cx, 100), MulDiv(values.p[2], resultSize.cy, 100)};
    default:
        return SIZE{0, 0};
    }
}

int FirstRowNotAddingUp(const EffectDialogLayout& layout, const ImageOpParams& values)
{
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const int* w = layout.rows[i].words;
        // Widening the first term makes the whole sum 64-bit, so large typed weights cannot
        // overflow and appear to reach 100.
        if (static_cast<long long>(values.p[w[0]]) + values.p[w[1]] + values.p[w[2]] != 100)
            return static_cast<int>(i);
    }
    return -1;
}
