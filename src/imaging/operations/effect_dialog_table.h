// What the parameter dialog of each interactive operation shows and fills: its layout, its
// preview controls, its sliders, edits and option buttons with the words they fill, its centre
// point and marker, all read from the limits the dispatcher hands over. Model code: the
// dialogs in windows read these rows; nothing here knows a window.
#pragma once

#include "imaging/effects/image_op_params.h"
#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

#include <span>
#include <vector>

enum class EffectDialogKind {
    None,           // the operation asks nothing
    Sliders,        // sliders, option buttons, checked edits, a colour and a centre point
    Weights,        // rows of three weights adding up to 100
    ColorReplace,   // a colour picked from the picture and its replacement
    TwoPictures,    // two picture files mixed into the picture
};

// How a value reaches its word in the preview and on OK.
enum class WordScale {
    Plain,
    Preview,        // × the preview scale, truncated, in the preview only
    PreviewPlusOne, // (int)(value × scale + 1.0) in the preview only
    HalfWidth,      // MulDiv(value, width, 200): the preview copy's width, on OK the picture's
    HalfHeight,     // the same with the height
};

struct EffectSlider {
    int control;
    int lo, hi, start;
    int pageDivisor; // the page is (hi - lo) / pageDivisor
    int word;
    WordScale scale = WordScale::Plain;
    // Letting go of the thumb recomputes even when no value changed.
    bool recomputesOnRelease = false;
};

// An edit of a whole number 1 to 99, checked when it loses the focus.
struct EffectEdit {
    int control;
    int word;
    WordScale scale = WordScale::Plain;
};

struct EffectRadio {
    int control;
    int word;
    int value;
};

enum class MarkerShape { None, Cross, Circle, Ellipse };

// A button opening the colour chooser: the colour goes to three words (red, green, blue) and,
// where edits are given, is shown there.
struct EffectColourButton {
    int control = 0; // 0: none
    int word = 0;
    int edits[3] = {};
};

// A row of weights adding up to 100: its slider sets the first word and splits the rest of the
// row over the other two; its mode button shows or hides the row's advanced controls.
struct EffectWeightRow {
    int slider;
    int words[3];
    int modeButton;
    std::vector<int> advanced;
    unsigned message; // shown when the row does not add up to 100
};

// An edit holding a word as a plain number, read when the values are checked.
struct EffectNumberEdit {
    int control;
    int word;
};

struct EffectDialogLayout {
    EffectDialogKind kind = EffectDialogKind::None;
    int op = 0;
    int templateId = 0;
    int resultControl = 237;
    int beforeControl = 0; // 0: none
    bool crop = false;     // the preview shows the selection only
    std::vector<EffectSlider> sliders;
    std::vector<EffectEdit> edits;
    std::vector<EffectRadio> radios;
    // The words the dialog opens with (a slider shows its start within its range).
    ImageOpParams start;
    // A centre point clicked in the preview: x % in pointWord, y % in the next word.
    bool hasPoint = false;
    int pointWord = 0;
    MarkerShape marker = MarkerShape::None;
    // Stamp textures: words 1 and 2, and 3 and 4, stay ordered.
    bool orderedPairs = false;
    // Any left click in the dialog recomputes (after moving the centre when it was valid).
    bool anyClickRecomputes = false;
    EffectColourButton colour;
    std::vector<EffectWeightRow> rows;
    std::vector<EffectNumberEdit> numbers;
    // Button recomputing the preview once the rows add up (0: none).
    int previewButton = 0;
    // The preview's recomputation shows the wait cursor.
    bool waitCursor = true;
    // OK takes the sliders' positions (a slider whose start lay outside its range is counted
    // where it shows).
    bool okReadsSliders = false;
};

// The dialog of op; kind None when the operation has none.
EffectDialogLayout EffectDialogFor(int op, std::span<const int> limits);

// (hi - lo) / divisor, truncated toward zero.
int SliderPageSize(int lo, int hi, int divisor);
// The position a slider opens at: its start held within its range.
int SliderStartPosition(const EffectSlider& slider);
// The radio button of the group of word that shows value, or 0.
int SelectedRadio(const EffectDialogLayout& layout, int word, int value);
// The words an operation reads: the preview's (scale of the preview copy, size of the preview
// copy) and the result's on OK (size of the picture).
ImageOpParams PreviewWords(const EffectDialogLayout& layout, const ImageOpParams& values, float scale, SIZE previewSize);
ImageOpParams ResultWords(const EffectDialogLayout& layout, const ImageOpParams& values, SIZE pictureSize);
// The half-width and half-height of the marker's circle or ellipse around the centre, for a
// result copy of that size; 0 by 0 for a marker without one.
SIZE MarkerRadii(const EffectDialogLayout& layout, const ImageOpParams& values, SIZE resultSize);
// The first row of weights that does not add up to 100, or -1.
int FirstRowNotAddingUp(const EffectDialogLayout& layout, const ImageOpParams& values);
