/*
 * Checks how choices made on a sample text art reach the text art being edited, and that the
 * preview pictures really show the sample. The gallery model changes the sample it was given, and
 * nothing reaches the target until one of the Apply functions copies the choice over. The preview
 * tests count pixels of the expected colour instead of comparing whole pictures.
 */
#include "support/recording_ui.h"
#include "text/text_art_choices.h"
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Takes the figure's kind in the constructor, so a test can state the chosen figure in one
// expression.
struct Sample : CTextArt {
    explicit Sample(int kind) { m_nKind = kind; }
};
} // namespace

TEST(CTextArtStyleChoice, PlainFigureIsOffUnlessExtrudedOrOutlined)
{
    struct Case {
        int sampleKind;
        int radio;
        BOOL enabled;
        int kind;
        BOOL extrusion;
        BOOL outline;
    };
    // Kind 13 is the plain figure, and the radio decides what it becomes: 0 switches text art off
    // and leaves the target's earlier kind 5, 1 gives kind 11 and 2 gives kind 12. Other figures
    // keep their own kind, and the radio sets only the extrusion or outline flag.
    const Case cases[] = {
        {13, 0, FALSE, 5, FALSE, FALSE}, // the plain figure with plain glyphs: no text art
        {13, 1, TRUE, 11, TRUE, FALSE},
        {13, 2, TRUE, 12, FALSE, TRUE},
        {3, 0, TRUE, 3, FALSE, FALSE},
        {6, 1, TRUE, 6, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        // Sample 13 with radio 2 shows up as 132 in a failure message.
        SCOPED_TRACE(c.sampleKind * 10 + c.radio);
        CTextArt target;
        target.m_bEnabled = TRUE;
        target.m_nKind = 5;
        target.m_nExtra = 7;
        target.AddEffect(58);
        const Sample sample(c.sampleKind);
        EXPECT_TRUE(target.ApplyStyleChoice(sample, c.radio));
        EXPECT_EQ(c.enabled, target.m_bEnabled);
        EXPECT_EQ(c.kind, target.m_nKind);
        EXPECT_EQ(c.extrusion, target.m_bExtrusion);
        EXPECT_EQ(c.outline, target.m_bOutline);
        EXPECT_TRUE(target.m_bReRender);
        if (!c.enabled) {
            EXPECT_EQ(0, target.m_nExtra);
        } else {
            EXPECT_EQ(0, target.m_nEffects); // the style dialog's sample carries no effects
        }
    }
}

TEST(CTextArtGalleryModel, EffectsFollowTheItemOrderAndUntickingRemoves)
{
    Sample sample(13);
    sample.AddEffect(3); // what the sample had is cleared
    // The model keeps working on this very sample, so the sample must outlive it.
    CTextArtGalleryModel gallery(sample);
    EXPECT_EQ(0, sample.m_nEffects);
    // Item 9 is ticked before item 8, yet code 58 must come before 59. Codes are looked up per
    // item rather than computed: item 12 gives 64.
    EXPECT_TRUE(gallery.SetTicked(9, true)); // sphere
    EXPECT_TRUE(gallery.SetTicked(8, true)); // twirl
    // Ticking an item that is already ticked changes nothing and returns false, so the code is not
    // added a second time.
    EXPECT_FALSE(gallery.SetTicked(8, true));
    EXPECT_TRUE(gallery.SetTicked(12, true));
    ASSERT_EQ(3, sample.m_nEffects);
    EXPECT_EQ(58, sample.m_effectCodes[0]);
    EXPECT_EQ(59, sample.m_effectCodes[1]);
    EXPECT_EQ(64, sample.m_effectCodes[2]);
    // Removing the middle code moves 64 down from slot 2 to slot 1 and clears the freed slot.
    EXPECT_TRUE(gallery.SetTicked(9, false));
    ASSERT_EQ(2, sample.m_nEffects);
    EXPECT_EQ(64, sample.m_effectCodes[1]);
    EXPECT_EQ(0, sample.m_effectCodes[2]);
    EXPECT_FALSE(gallery.SetTicked(0, true)); // the item without effect adds none

    CTextArt target;
    ApplyGalleryChoice(target, sample);
    EXPECT_TRUE(target.m_bEnabled);
    EXPECT_EQ(13, target.m_nKind);
    EXPECT_EQ(2, target.m_nEffects);
}

TEST(CTextArtGalleryModel, SliderWorksOnTheLastChangedItemAndRedrawsOnlyWhenTicked)
{
    Sample sample(1);
    CTextArtGalleryModel gallery(sample);
    // Starting from 1 shows that the call writes zeros itself when no item has been selected yet.
    int lo = 1, hi = 1, pos = 1;
    gallery.SliderRange(lo, hi, pos);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(0, hi);
    gallery.Select(8);
    gallery.SliderRange(lo, hi, pos);
    EXPECT_EQ(-36, lo);
    EXPECT_EQ(36, hi);
    EXPECT_EQ(15, pos);
    EXPECT_FALSE(gallery.SetStrength(20)); // unticked: its preview strength only
    // Strengths are indexed by item minus one, so item 8 uses slot 7.
    EXPECT_EQ(20, sample.m_strengths[7]);
    gallery.SetTicked(8, true);
    EXPECT_TRUE(gallery.SetStrength(25));
    // Setting the strength it already has needs no redraw, even for a ticked item.
    EXPECT_FALSE(gallery.SetStrength(25));

    // The strengths stay with the sample: the wizard's copy takes kind and codes only.
    CTextArt target;
    ApplyGalleryChoice(target, sample);
    EXPECT_EQ(15, target.m_strengths[7]);
}

TEST(CTextArtStyleBeforeGallery, SetsOnlyTheFlags)
{
    CTextArt target;
    target.m_bEnabled = TRUE;
    target.m_nKind = 4;
    target.m_nExtra = 3;
    Sample plain(13);
    // The plain figure with the plain radio switches text art off and clears the extra value, but
    // the kind stays 4 because the gallery chooses it afterwards.
    ApplyStyleBeforeGallery(target, plain, 0);
    EXPECT_FALSE(target.m_bEnabled);
    EXPECT_EQ(0, target.m_nExtra);
    EXPECT_EQ(4, target.m_nKind);
    Sample wave(5);
    ApplyStyleBeforeGallery(target, wave, 2);
    EXPECT_TRUE(target.m_bOutline);
    EXPECT_FALSE(target.m_bExtrusion);
}

TEST(TextArtPreviews, FiguresAndEffectsDrawTheSampleInTheirFrame)
{
    RecordingUi ui;
    ui.strings = {{IDS_TEXT_ART_SAMPLE, "Tessaline"}};
    CDibBitmap picture;
    MakeStylePreview(picture, 1, TEXTART_RADIO_PLAIN, true);
    ASSERT_EQ(TEXTART_PREVIEW_SIZE, picture.GetWidth());
    ASSERT_EQ(TEXTART_PREVIEW_SIZE, picture.GetHeight());
    EXPECT_EQ(RGB(0, 0, 255), picture.GetPixelColor(0, 50)); // the selected item's frame
    int green = 0;
    // The loops start at 2 to keep the frame's pixels out of the count.
    for (int y = 2; y < 98; ++y)
        for (int x = 2; x < 98; ++x)
            green += picture.GetPixelColor(x, y) == RGB(0, 255, 0);
    EXPECT_GT(green, 20); // the circle's glyphs in the item's colour

    MakeGalleryPreview(picture, 0, 11, RGB(200, 0, 0), false);
    EXPECT_EQ(RGB(0, 0, 0), picture.GetPixelColor(0, 50));
}

// The dialog's large preview is a wide box: every figure, plain, extruded and outlined, shows
// the sample inside it, in its colour.
TEST(TextArtPreviews, EveryFigureShowsInAWidePreview)
{
    RecordingUi ui;
    ui.strings = {{IDS_TEXT_ART_SAMPLE, "Tessaline"}};
    constexpr int kWidth = 660, kHeight = 130;
    for (int radio : {TEXTART_RADIO_PLAIN, TEXTART_RADIO_EXTRUSION, TEXTART_RADIO_OUTLINE})
        for (int item = 0; item < TEXTART_FIGURES; ++item) {
            const TextArtFigure& f = kTextArtFigures[item];
            auto sample = MakeTextArtSample(f.kind, f.colour, f.largeSize);
            sample->GetTextArt()->m_bExtrusion = radio == TEXTART_RADIO_EXTRUSION;
            sample->GetTextArt()->m_bOutline = radio == TEXTART_RADIO_OUTLINE;
            CDibBitmap picture;
            DrawTextArtSample(*sample, picture, kWidth, kHeight);
            // Both edges start outside the picture, on opposite sides, so the first matching pixel
            // sets the two of them.
            int ink = 0, left = kWidth, right = -1;
            // Only exact matches of the figure's colour count as ink, so pixels of any other shade
            // neither add to the total nor widen the extent.
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (picture.GetPixelColor(x, y) == f.colour) {
                        ++ink;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_GT(ink, 150) << "figure " << item << " (kind " << f.kind << "), radio " << radio;
            // The arcs keep to the middle of the box, where their circle fits.
            if (f.kind == 6 || f.kind == 7)
                EXPECT_LT(std::abs((left + right) / 2 - kWidth / 2), 40) << "figure " << item << ": " << left << "-" << right;
        }
}
