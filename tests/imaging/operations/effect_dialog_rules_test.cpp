// The rules the effect dialogs follow, without their windows: what each dialog opens with,
// the slider pages, the preview's fit and words, the centre point and marker, and the checked
// values of the colour, mixing and edit-field dialogs.
#include "imaging/image_buffer.h"
#include "imaging/operations/effect_dialog_table.h"
#include "imaging/operations/effect_dialog_values.h"
#include "imaging/operations/effect_dialogs.h"
#include "imaging/operations/effect_preview_geometry.h"
#include "imaging/operations/operation_dispatcher.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Finds a slider by its control id, or gives null when the dialog has none. The pointer leads into
// the layout's own list, so the layout must outlive it.
const EffectSlider* SliderOf(const EffectDialogLayout& layout, int control)
{
    for (const EffectSlider& s : layout.sliders)
        if (s.control == control)
            return &s;
    return nullptr;
}

// Answers every parameter dialog with the batch values and keeps what each was handed.
class LimitsRecorder : public IEffectDialogs {
public:
    // Installs itself as the dialogs in use and remembers those it replaced; the destructor puts
    // them back. Recorders must therefore go out of scope in the reverse order of their creation.
    LimitsRecorder() { m_previous = SetEffectDialogs(this); }
    ~LimitsRecorder() override { SetEffectDialogs(m_previous); }
    bool RunParameters(int op, CImageBuffer&, ImageOpParams& block, std::span<const int> limits,
                       const ImageOpParams& defaults) override
    {
        // The span merely refers to the caller's numbers, so they are copied to stay readable
        // after the call returns.
        asked.push_back({op, std::vector<int>(limits.begin(), limits.end())});
        // Fills the block with the defaults and reports success, as a user would who presses OK
        // without changing anything.
        block = defaults;
        return true;
    }
    // This and the next two answer as if cancelled, so operations that need a database picture,
    // two files or an overlay get none and add nothing to the record.
    bool ChooseDatabasePicture(int, std::string&) override { return false; }
    bool ChooseTwoPictures(CImageBuffer&, std::string&, std::string&) override { return false; }
    bool ChooseOverlayFile(std::string&) override { return false; }
    struct Asked {
        int op;
        std::vector<int> limits;
    };
    // One entry per parameter dialog that was opened, in the order of the calls.
    std::vector<Asked> asked;

private:
    // Not owned; kept for the destructor to reinstall.
    IEffectDialogs* m_previous;
};

} // namespace

// Runs the operations with the recorder in place of the dialogs, then looks up a layout for each
// set of limits that a launcher really passed. A launcher and the dialog table that disagree show
// up here.
TEST(EffectDialogTable, EveryOperationThatAsksHasADialogShowingItsLimits)
{
    RecordingUi ui;
    BOOL batch = FALSE;
    CImageOperationDispatcher dispatcher{&batch};
    IImageOperations* previous = SetImageOperations(&dispatcher);
    LimitsRecorder recorder;
    for (int op = 1; op <= 118; ++op) {
        // A fresh 40 x 30 picture for each operation, so that no result, size change or selection
        // carries over to the next.
        CImageBuffer holder;
        CDibBitmap dib(40, 30, 24);
        dib.Fill(RGB(200, 100, 50), 255);
        ASSERT_TRUE(holder.SetFromBitmap(dib));
        holder.SetImageSelection(RECT{5, 5, 20, 20});
        holder.ApplyOperation(op, TRUE, nullptr, 0, nullptr);
    }
    // The dispatcher is a local, so the global must stop pointing at it before the function ends.
    // It comes before the ASSERT below, which returns at once when it fails.
    SetImageOperations(previous);
    // Without this the loop below would pass with nothing to check if the operations stopped
    // asking.
    ASSERT_GT(recorder.asked.size(), 70u);
    for (const auto& a : recorder.asked) {
        SCOPED_TRACE(a.op);
        const EffectDialogLayout layout = EffectDialogFor(a.op, a.limits);
        ASSERT_NE(layout.kind, EffectDialogKind::None);
        EXPECT_GT(layout.templateId, 0);
        for (const EffectSlider& s : layout.sliders) {
            EXPECT_LT(s.lo, s.hi);
            // The start position must be one the slider can show, even where the launcher's
            // default lies outside its range.
            EXPECT_GE(SliderStartPosition(s), s.lo);
            EXPECT_LE(SliderStartPosition(s), s.hi);
        }
        // SelectedRadio gives the control id of the option that matches the word's value, or 0
        // when none does; 0 would open the dialog with no button chosen in that group.
        for (const EffectRadio& r : layout.radios)
            EXPECT_NE(SelectedRadio(layout, r.word, layout.start.p[r.word]), 0) << "no start option for word " << r.word;
    }
}

TEST(EffectDialogTable, SlidersTakeTheLaunchersLimitsAndPages)
{
    // The limits are what the launcher passes, and the fields after them are what the slider with
    // that control id must show; word is the index of the parameter it sets.
    struct Row {
        int op;
        std::vector<int> limits;
        int control, lo, hi, start, page, word;
    };
    // Limits come in threes of minimum, maximum and start, but the words need not follow that
    // order: operation 109's first three belong to word 1 and its second three to word 0. The page
    // is the range over the slider's divisor with the fraction dropped: 2000 / 20 = 100, 145 / 10
    // = 14. A short range such as 2..20 can give 0. Operations 56 and 55 pass no limits and take
    // their ranges from the table.
    const Row rows[] = {
        {12, {-1000, 1000, 0}, 154, -1000, 1000, 0, 100, 0},
        {1, {2, 20, 5}, 154, 2, 20, 5, 0, 0},
        {66, {1, 100, 10, 1, 100, 10, 1, 20, 4, 1, 20, 4}, 436, 1, 100, 10, 4, 2},
        {66, {1, 100, 10, 1, 100, 10, 1, 20, 4, 1, 20, 4}, 435, 1, 20, 4, 1, 1},
        {102, {1, 400, 100, 5, 150, 10, 5, 150, 50, 1, 100, 25, 1, 100, 100}, 448, 5, 150, 50, 14, 2},
        {109, {1, 254, 128, 3, 15, 10, 0}, 463, 3, 15, 10, 0, 0},
        {109, {1, 254, 128, 3, 15, 10, 0}, 452, 1, 254, 128, 12, 1},
        {67, {177, 999, 177, 1, 100, 50, 50, 50}, 433, 1, 100, 50, 4, 2},
        {79, {3, 30, 10, 3, 30, 10}, 451, 3, 30, 10, 2, 1},
        {56, {}, 398, 0, 100, 30, 5, 0},
        {55, {}, 401, 0, 100, 100, 5, 8},
        {78, {1, 100, 35, 1, 1, 255, 255, 255}, 445, 1, 100, 35, 4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "op " << r.op << " slider " << r.control);
        const EffectDialogLayout layout = EffectDialogFor(r.op, r.limits);
        const EffectSlider* s = SliderOf(layout, r.control);
        // Has to stop the test, since the lines below read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->lo, r.lo);
        EXPECT_EQ(s->hi, r.hi);
        EXPECT_EQ(SliderStartPosition(*s), r.start);
        EXPECT_EQ(SliderPageSize(s->lo, s->hi, s->pageDivisor), r.page);
        EXPECT_EQ(s->word, r.word);
    }
}

TEST(EffectDialogTable, StartValuesAndOptions)
{
    // Operation 44's default lies under its minimum: the slider shows 1, OK takes what it shows.
    const int emboss[] = {1, 100, 0};
    const EffectDialogLayout level = EffectDialogFor(44, emboss);
    EXPECT_EQ(SliderStartPosition(level.sliders[0]), 1);
    // The start word keeps the launcher's 0 while the slider stands at 1. Because OK reads the
    // sliders, the result is 1 and the value below the minimum is never returned.
    EXPECT_EQ(level.start.p[0], 0);
    EXPECT_TRUE(level.okReadsSliders);
    EXPECT_TRUE(level.crop);

    // A column width on a picture of 10 pixels starts at the width.
    const int columns[] = {3, 10, 10};
    EXPECT_EQ(SliderStartPosition(EffectDialogFor(104, columns).sliders[0]), 10);
    EXPECT_FALSE(EffectDialogFor(104, columns).crop);
    EXPECT_TRUE(EffectDialogFor(3, std::vector<int>{2, 64, 8}).crop);

    // Two slider threes are followed by single start values for the option words 2, 3 and 4. Each
    // word has buttons of its own, so the lookup needs the word as well as the value.
    const EffectDialogLayout streaks = EffectDialogFor(105, std::vector<int>{10, 100, 50, 2, 100, 20, 1, 0, 1});
    EXPECT_EQ(SelectedRadio(streaks, 2, streaks.start.p[2]), 133);
    EXPECT_EQ(SelectedRadio(streaks, 3, streaks.start.p[3]), 135);
    EXPECT_EQ(SelectedRadio(streaks, 4, streaks.start.p[4]), 138);
    const EffectDialogLayout cylinder = EffectDialogFor(61, std::vector<int>{0, 50, 15, 2});
    EXPECT_EQ(SelectedRadio(cylinder, 1, cylinder.start.p[1]), 134);

    // After the slider's 1, 100, 50 come the centre's x and y, 70 and 20, which start words 1 and
    // 2.
    const EffectDialogLayout centre = EffectDialogFor(73, std::vector<int>{1, 100, 50, 70, 20});
    EXPECT_TRUE(centre.hasPoint);
    EXPECT_EQ(centre.start.p[1], 70);
    EXPECT_EQ(centre.start.p[2], 20);

    // The slider's start of 35 goes to word 2, while the two numbers after its three fill words 0
    // and 1.
    const EffectDialogLayout stripes = EffectDialogFor(77, std::vector<int>{1, 100, 35, 1, 1, 0, 0, 0});
    EXPECT_EQ(stripes.start.p[0], 1);
    EXPECT_EQ(stripes.start.p[1], 1);
    EXPECT_EQ(stripes.start.p[2], 35);
    // The last three limits are the colour and go to words 3 to 5; white here, so a colour left at
    // zero would be noticed.
    const EffectDialogLayout white = EffectDialogFor(78, std::vector<int>{1, 100, 35, 1, 1, 255, 255, 255});
    EXPECT_EQ(white.start.p[3], 255);
    EXPECT_EQ(white.start.p[5], 255);

    EXPECT_EQ(EffectDialogFor(18, {}).start.p[3], 255);
    // An operation without a parameter dialog gives the kind None, which callers have to check
    // before they use the rest of the layout.
    EXPECT_EQ(EffectDialogFor(7, {}).kind, EffectDialogKind::None);
}

TEST(EffectDialogTable, PreviewWordsScaleLengthsAndWaveTakesTheSize)
{
    const EffectDialogLayout wave = EffectDialogFor(66, std::vector<int>{1, 100, 10, 1, 100, 10, 1, 20, 4, 1, 20, 4});
    // Works on a copy, so the layout's start values stay as they were.
    ImageOpParams v = wave.start;
    v.p[0] = 50;
    v.p[2] = 20;
    // The wave's words 0 and 2 are taken as parts of 200 of the width and the height, so the
    // picture's size decides them and not the scale of 0.5. Word 1 passes through unchanged.
    const ImageOpParams preview = PreviewWords(wave, v, 0.5f, SIZE{120, 80});
    EXPECT_EQ(preview.p[0], 30); // MulDiv(50, 120, 200)
    EXPECT_EQ(preview.p[2], 8);  // MulDiv(20, 80, 200)
    EXPECT_EQ(preview.p[1], 4);
    // The result uses the same rule at the full size: 50 x 240 / 200 = 60 and 20 x 160 / 200 = 16.
    // Both are twice the preview's, as the picture is twice as large, so the two look alike.
    const ImageOpParams ok = ResultWords(wave, v, SIZE{240, 160});
    EXPECT_EQ(ok.p[0], 60);
    EXPECT_EQ(ok.p[2], 16);

    const EffectDialogLayout streaks = EffectDialogFor(105, std::vector<int>{10, 100, 50, 2, 100, 20, 1, 0, 1});
    const ImageOpParams s = PreviewWords(streaks, streaks.start, 0.33f, SIZE{});
    EXPECT_EQ(s.p[0], 50);
    EXPECT_EQ(s.p[1], 7); // (int)(20 x 0.33 + 1.0)
    // OK returns the word unscaled; the shortening is for the small preview alone.
    EXPECT_EQ(ResultWords(streaks, streaks.start, SIZE{}).p[1], 20);

    const EffectDialogLayout size = EffectDialogFor(95, std::vector<int>{175, 750, 200});
    // 200 x 0.25 = 50 lies below the slider's minimum of 175: the scaled word is not held to the
    // slider's range.
    EXPECT_EQ(PreviewWords(size, size.start, 0.25f, SIZE{}).p[0], 50);
    const EffectDialogLayout scatter = EffectDialogFor(101, std::vector<int>{10, 10});
    const ImageOpParams t = PreviewWords(scatter, scatter.start, 0.55f, SIZE{});
    EXPECT_EQ(t.p[0], 10);
    // 10 x 0.55 = 5.5 is cut to 5. Adding 1.0 as for operation 105 would give 6, so the rounding
    // depends on the operation.
    EXPECT_EQ(t.p[1], 5);
}

TEST(EffectPreviewGeometry, FitReducesCentresAndNeverDividesByZero)
{
    // The smaller of 240 / 480 = 0.5 and 180 / 240 = 0.75 wins, so the whole picture fits. The
    // height becomes 120, and the 60 left over is split evenly, 30 above.
    const PreviewFit fit = FitPreview(SIZE{240, 180}, SIZE{480, 240});
    ASSERT_TRUE(fit.valid);
    EXPECT_FLOAT_EQ(fit.scale, 0.5f);
    EXPECT_EQ(fit.size.cx, 240);
    EXPECT_EQ(fit.size.cy, 120);
    EXPECT_EQ(fit.offset.x, 0);
    EXPECT_EQ(fit.offset.y, 30);
    // Truncated, the offset in integer halves.
    const PreviewFit odd = FitPreview(SIZE{100, 100}, SIZE{300, 200});
    EXPECT_EQ(odd.size.cx, 100);
    // 200 / 3 = 66.67 is cut to 66, and (100 - 66) / 2 gives the offset of 17 below.
    EXPECT_EQ(odd.size.cy, 66);
    EXPECT_EQ(odd.offset.x, 0);
    EXPECT_EQ(odd.offset.y, 17);

    // With a zero side in the picture or the control there is no scale to work out, so the fit is
    // marked invalid; callers must test valid first.
    EXPECT_FALSE(FitPreview(SIZE{240, 180}, SIZE{0, 0}).valid);
    EXPECT_FALSE(FitPreview(SIZE{0, 180}, SIZE{40, 40}).valid);
    EXPECT_FALSE(FitPictureToControl(SIZE{240, 180}, SIZE{0, 10}).valid);

    // The two-picture fit rounds, and a picture of the control's size keeps it.
    const PreviewFit rounded = FitPictureToControl(SIZE{100, 100}, SIZE{300, 200});
    EXPECT_EQ(rounded.size.cx, 100);
    // The same 66.67 that FitPreview cuts to 66 is rounded to 67 here, so the two functions cannot
    // stand in for each other.
    EXPECT_EQ(rounded.size.cy, 67);
    const PreviewFit same = FitPictureToControl(SIZE{100, 80}, SIZE{100, 80});
    EXPECT_EQ(same.size.cx, 100);
    EXPECT_EQ(same.offset.y, 0);

    // 21 x 0.5 = 10.5 becomes 10, and 99 x 0.5 = 49.5 becomes 49: both helpers drop the fraction.
    EXPECT_EQ(ScaleRect(RECT{10, 21, 31, 41}, 0.5f).top, 10);
    EXPECT_EQ(ScaleSize(SIZE{99, 3}, 0.5f).cx, 49);
}

TEST(EffectPreviewGeometry, ClicksCountStrictlyInsideAndWithin1To99Percent)
{
    // Set by hand so that the offsets and sizes are known: the picture covers x 20..420 and y
    // 10..110.
    PreviewFit fit;
    fit.valid = true;
    fit.offset = POINT{20, 10};
    fit.size = SIZE{400, 100};
    struct Click {
        POINT at;
        bool counts;
        POINT percent;
    };
    // The percentage is the distance from the offset over the size, rounded: x 24 gives 4 / 400 =
    // 1 and x 416 gives 396 / 400 = 99. One pixel inside the border can still fail, as 1 / 400
    // rounds to 0 and 399 / 400 to 100.
    const Click clicks[] = {
        {{220, 60}, true, {50, 50}},
        {{20, 60}, false, {}},   // on the left border
        {{420, 60}, false, {}},  // offset + width
        {{220, 10}, false, {}},  // top border
        {{220, 110}, false, {}}, // bottom border
        {{21, 60}, false, {}},   // 0 %
        {{419, 60}, false, {}},  // 100 % once rounded
        {{24, 11}, true, {1, 1}},
        {{416, 108}, true, {99, 98}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // Starts at values no click can give, so the check further down can tell that a refused
        // click left the point alone.
        POINT p{-1, -1};
        EXPECT_EQ(ClickPercent(c.at, fit, p), c.counts);
        if (c.counts) {
            EXPECT_EQ(p.x, c.percent.x);
            EXPECT_EQ(p.y, c.percent.y);
        } else {
            EXPECT_EQ(p.x, -1);
        }
    }
    // The way back from percent to preview pixels: 20 + 400 x 70 / 100 = 300 and 10 + 100 x 20 /
    // 100 = 30.
    const POINT m = MarkerPoint(fit, POINT{70, 20});
    EXPECT_EQ(m.x, 300);
    EXPECT_EQ(m.y, 30);
}

TEST(EffectPreviewGeometry, MarkerCrossAndRadii)
{
    // Each arm reaches 19 pixels from the centre: 100 - 19 = 81 to 119 across, and 50 - 19 = 31 to
    // 69 down.
    const auto cross = MarkerCross(POINT{100, 50});
    EXPECT_EQ(cross[0].from.x, 81);
    EXPECT_EQ(cross[0].to.x, 119);
    EXPECT_EQ(cross[0].from.y, 50);
    EXPECT_EQ(cross[1].from.y, 31);
    EXPECT_EQ(cross[1].to.y, 69);

    const EffectDialogLayout spot = EffectDialogFor(75, std::vector<int>{1, 50, 10, 1, 100, 30, 50, 50});
    // A single radius word gives a circle, so both radii are 30 percent of the same side, the
    // height of 150.
    const SIZE circle = MarkerRadii(spot, spot.start, SIZE{200, 150});
    EXPECT_EQ(circle.cx, 45); // MulDiv(30, 150, 100)
    EXPECT_EQ(circle.cy, 45);
    const EffectDialogLayout bubble = EffectDialogFor(67, std::vector<int>{177, 999, 177, 1, 100, 50, 50, 50});
    ImageOpParams v = bubble.start;
    v.p[1] = 25;
    v.p[2] = 10;
    // Two radius words give an ellipse, each taken from its own side: 25 percent of 200 is 50 and
    // 10 percent of 150 is 15.
    const SIZE ellipse = MarkerRadii(bubble, v, SIZE{200, 150});
    EXPECT_EQ(ellipse.cx, 50);
    EXPECT_EQ(ellipse.cy, 15);
    // Operation 73 has a centre point but no radius, so the result is 0 whatever the words hold.
    EXPECT_EQ(MarkerRadii(EffectDialogFor(73, std::vector<int>{1, 100, 50, 70, 20}), v, SIZE{200, 150}).cx, 0);
}

TEST(EffectPreviewGeometry, ThePixelUnderThePointerLiesInsideThePicture)
{
    // 99 percent of 50 is 49.5, cut to 49, the last valid index. As clicks end at 99 percent,
    // dropping the fraction keeps the index below the size; rounding up would give 50, one past
    // the end.
    EXPECT_EQ(PixelAtPercent(POINT{99, 99}, SIZE{50, 50}).x, 49);
    EXPECT_EQ(PixelAtPercent(POINT{99, 99}, SIZE{50, 50}).y, 49);
    EXPECT_EQ(PixelAtPercent(POINT{50, 1}, SIZE{50, 200}).x, 25);
    EXPECT_EQ(PixelAtPercent(POINT{50, 1}, SIZE{50, 200}).y, 2);
    EXPECT_EQ(PixelAtPercent(POINT{1, 1}, SIZE{1, 1}).x, 0);
}

TEST(EffectDialogValues, WeightsAndMatrixRows)
{
    int second = 0, third = 0;
    // 100 - 31 leaves 69, which cannot be halved evenly: the second gets 34 and the third the odd
    // one, 35, so the three still add up to 100.
    SplitRowRest(31, second, third);
    EXPECT_EQ(second, 34);
    EXPECT_EQ(third, 35);
    SplitRowRest(100, second, third);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
    SplitRowRest(0, second, third);
    EXPECT_EQ(second, 50);
    EXPECT_EQ(third, 50);

    const EffectDialogLayout weights = EffectDialogFor(56, {});
    // -1 means that each row totals 100; otherwise the result is the index of the first row that
    // does not.
    EXPECT_EQ(FirstRowNotAddingUp(weights, weights.start), -1);
    // 30 + 35 + 36 = 101, so row 0 is named, and its message id is what the dialog has to show.
    EXPECT_EQ(FirstRowNotAddingUp(weights, ImageOpParams{{30, 35, 36}}), 0);
    EXPECT_EQ(weights.rows[0].message, 10041u);
    EXPECT_EQ(weights.numbers.size(), 6u);

    const EffectDialogLayout mixer = EffectDialogFor(55, {});
    EXPECT_EQ(FirstRowNotAddingUp(mixer, mixer.start), -1);
    // Nine words form three rows of three. The first totals 50 + 25 + 24 = 99, one short.
    const int wrong = FirstRowNotAddingUp(mixer, ImageOpParams{{50, 25, 24, 0, 100, 0, 0, 0, 100}});
    ASSERT_EQ(wrong, 0);
    EXPECT_EQ(mixer.rows[0].message, 10042u);
    // With two wrong rows only the first is named.
    EXPECT_EQ(FirstRowNotAddingUp(mixer, ImageOpParams{{100, 0, 0, 0, 90, 0, 0, 0, 90}}), 1);
    // The last row is 1 + 0 + 100 = 101, so a total that is too high is refused as well.
    EXPECT_EQ(FirstRowNotAddingUp(mixer, ImageOpParams{{100, 0, 0, 0, 100, 0, 1, 0, 100}}), 2);
    EXPECT_EQ(mixer.rows[2].message, 10044u);

    // The diagonal slider of the second row splits that row's other two words.
    ImageOpParams m = mixer.start;
    const EffectWeightRow& green = mixer.rows[1];
    m.p[green.words[0]] = 40;
    // The second and third arguments are written in place. The row's words name their indices: 100
    // - 40 leaves 60, which puts 30 into words 3 and 5 on either side of the diagonal.
    SplitRowRest(m.p[green.words[0]], m.p[green.words[1]], m.p[green.words[2]]);
    EXPECT_EQ(m.p[3], 30);
    EXPECT_EQ(m.p[5], 30);
}

// Words 1 and 2 form one pair of minimum and maximum, words 3 and 4 the other. The index names the
// word just moved; that one stays and its partner gives way. The return value tells whether a
// partner had to change, so the caller knows that its slider needs moving.
TEST(EffectDialogValues, StampPairsStayOrdered)
{
    ImageOpParams v{{100, 60, 50, 25, 100}};
    EXPECT_TRUE(KeepPairsOrdered(v, 1)); // the minimum moved past the maximum: the maximum follows
    EXPECT_EQ(v.p[2], 60);
    ImageOpParams w{{100, 10, 50, 25, 20}};
    EXPECT_TRUE(KeepPairsOrdered(w, 4)); // the maximum moved under the minimum: the minimum follows
    EXPECT_EQ(w.p[3], 20);
    EXPECT_EQ(w.p[4], 20);
    ImageOpParams x{{100, 10, 50, 25, 30}};
    // Word 0 belongs to no pair, and both pairs are in order already, so nothing changes.
    EXPECT_FALSE(KeepPairsOrdered(x, 0));
}

TEST(EffectDialogValues, TypedNumbersAreHeldTo1To99)
{
    struct Row {
        const char* text;
        int value;
        bool accepted;
    };
    // Accepted is false whenever the value had to be replaced. Numbers out of range go to the
    // nearer limit, even one too long for an int, while text that is not wholly a number gives the
    // lower limit: 12x becomes 1, not 12. Spaces around a number do no harm.
    const Row rows[] = {
        {"10", 10, true}, {"1", 1, true}, {"99", 99, true}, {" 42 ", 42, true}, {"0", 1, false},
        {"250", 99, false}, {"-5", 1, false}, {"abc", 1, false}, {"", 1, false}, {"12x", 1, false},
        {"99999999999999999999", 99, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const TypedNumber n = ParseTypedNumber(r.text, 1, 99);
        EXPECT_EQ(n.value, r.value);
        EXPECT_EQ(n.accepted, r.accepted);
    }
}

TEST(EffectDialogValues, GreysAndTheMixOfTwoFiles)
{
    EXPECT_TRUE(IsGrey(128, 128, 128));
    // The three parts must be exactly equal; a difference of 1 already counts as a colour.
    EXPECT_FALSE(IsGrey(128, 128, 127));
    std::string text;
    // The two paths are joined with nothing between them, so the words hold where each one starts
    // and how long it is: 0 and 8 for the first, 8 and 6 for the second. Without them the text
    // could not be split again.
    const ImageOpParams w = MixTwoFilesWords("/a/b.png", "/c.jpg", text);
    EXPECT_EQ(text, "/a/b.png/c.jpg");
    EXPECT_EQ(w.p[0], 0);
    EXPECT_EQ(w.p[1], 8);
    EXPECT_EQ(w.p[2], 8);
    EXPECT_EQ(w.p[3], 6);
}
