// Picture files for tests: a PNG of one colour, written into a test's folder.
#pragma once

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/kit/kit_formats.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

inline std::string WriteSolidPng(const TempFolder& folder, const std::string& name, int w, int h, COLORREF colour)
{
    CDibBitmap dib(w, h, 24);
    dib.Fill(colour, 255);
    const std::string path = folder.File(name);
    EXPECT_TRUE(dib.SaveToFile(path, KIT_FORMAT_PNG, 0, 0));
    return path;
}
