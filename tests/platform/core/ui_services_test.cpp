/*
 * Checks that message boxes, resource strings and wait cursors reach the installed UI, and what
 * callers get without one.
 */
#include "support/recording_ui.h"

#include <gtest/gtest.h>

TEST(UiServices, MessageBoxByIdGoesThroughTheStringTable)
{
    RecordingUi ui;
    ui.strings[1234] = "Fichier introuvable";
    ui.answers.push_back(IDNO);
    EXPECT_EQ(IDNO, AfxMessageBox(1234, MB_YESNO | MB_ICONQUESTION));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ("Fichier introuvable", ui.boxes[0].text);
    EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, ui.boxes[0].type);
    {
        // The wait lasts as long as this object: leaving the block brings the depth back to 0.
        CWaitCursor wait;
        EXPECT_EQ(1, ui.waitDepth);
    }
    EXPECT_EQ(0, ui.waitDepth);
}

TEST(UiServices, SilentWhenNoneInstalled)
{
    EXPECT_EQ(IDOK, AfxMessageBox("x"));
    EXPECT_EQ("", LoadResString(5));
    EXPECT_TRUE(Ui().Progress(50));
}
