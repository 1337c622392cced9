/*
 * Checks that CTextArtPictureEffects changes a picture through the installed image operations and
 * refuses an empty bitmap. The dispatcher is a global service, so the test installs its own, and
 * puts the previous one back at the end.
 */
#include "document/text_art_picture_effects.h"

#include "imaging/operations/image_operation_ids.h"
#include "imaging/operations/operation_dispatcher.h"
#include "imaging/picture_services.h"

#include <gtest/gtest.h>

TEST(CTextArtPictureEffects, RunsTheOperationThroughTheDispatcher)
{
    CImageOperationDispatcher dispatcher;
    IImageOperations* previous = SetImageOperations(&dispatcher);
    CDibBitmap picture;
    ASSERT_TRUE(picture.Create(60, 40, 24));
    picture.Fill(RGB(255, 255, 255), 255);
    CDC* dc = picture.GetMemoryDC();
    dc->FillSolidRect(10, 0, 6, 40, RGB(0, 0, 0)); // an upright bar that a twirl bends
    picture.ReleaseMemoryDC();
    CDibBitmap before;
    before.CopyFrom(picture);

    CTextArtPictureEffects effects;
    TextArtOperation twirl;
    ASSERT_TRUE(TextArtEffectOperation(IMGOP_TWIRL, DefaultTextArtStrengths(), 20, twirl));
    EXPECT_TRUE(effects.Apply(picture, twirl));
    EXPECT_EQ(60, picture.GetWidth());
    int changed = 0;
    // Counts differing pixels instead of comparing with a stored picture: the twirl must move
    // parts of the bar, but its exact result is left open.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            changed += picture.GetPixelColor(x, y) != before.GetPixelColor(x, y);
    EXPECT_GT(changed, 20);

    CDibBitmap empty;
    EXPECT_FALSE(effects.Apply(empty, twirl));
    SetImageOperations(previous);
}
