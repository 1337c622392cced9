// Writes what a memory DC holds (its selected DIB section) or a DIB section to a PNG file, top
// row first, for tests and for looking at results. False when there is nothing to write or the
// file cannot be written.
#pragma once

#include "platform/gdi/dc.h"

#include <string>

bool DumpToPng(CDC& dc, const std::string& path);
bool DumpToPng(CDibSection& section, const std::string& path);
