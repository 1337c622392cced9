// Frames and helpers for the exact-vertex checks of the outlines.
#pragma once

#include "shapes/forme.h"

#include "figure_recorder.h"

#include <memory>
#include <vector>

struct TestFrame {
    POINT corners[4];  // TL, TR, BR, BL
};

inline constexpr TestFrame k100x50{{{0, 0}, {100, 0}, {100, 50}, {0, 50}}};
inline constexpr TestFrame kRotatedFrame{{{100, 50}, {395, 102}, {343, 397}, {48, 345}}};

// A record with the flags set as stored, without the symmetry rule of the setters.
inline std::unique_ptr<CForme> Shape(int type, BOOL flipV = 0, BOOL flipH = 0)
{
    auto f = std::make_unique<CForme>(type, 0, 0);
    f->flipV = flipV;
    f->flipH = flipH;
    return f;
}

inline std::vector<RecordedFigure> Outline(const CForme& shape, const TestFrame& frame)
{
    FigureRecorder recorder;
    shape.DrawOutline(recorder, frame.corners);
    return recorder.figures;
}

inline std::vector<RecordedFigure> Details(const CForme& shape, const TestFrame& frame)
{
    FigureRecorder recorder;
    shape.DrawDetails(recorder, frame.corners);
    return recorder.figures;
}
