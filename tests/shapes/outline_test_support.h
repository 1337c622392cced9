// Frames and helpers for the exact-vertex checks of the outlines: shapes are drawn on a
// recording DC and its calls read back as figures.
#pragma once

#include "shapes/forme.h"

#include "platform/gdi/recording_dc.h"

#include "figure_recorder.h"

#include <gtest/gtest.h>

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

// The figures of the DC's calls: a MoveTo and the LineTo after it make one line.
inline std::vector<RecordedFigure> FiguresOf(const CRecordingDC& dc)
{
    std::vector<RecordedFigure> figures;
    const auto& records = dc.Records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CGdiRecord& r = records[i];
        std::vector<POINT> points(r.points.begin(), r.points.end());
        switch (r.op) {
        case GdiOp::Polygon: figures.push_back({FigureKind::Polygon, points}); break;
        case GdiOp::PolyBezier: figures.push_back({FigureKind::Bezier, points}); break;
        case GdiOp::Polyline: figures.push_back({FigureKind::Polyline, points}); break;
        case GdiOp::MoveTo:
            if (i + 1 < records.size() && records[i + 1].op == GdiOp::LineTo) {
                points.push_back(records[i + 1].points.back());  // LineTo logs from and to
                figures.push_back({FigureKind::Line, points});
                ++i;
                break;
            }
            [[fallthrough]];
        default:
            ADD_FAILURE() << "unexpected drawing call " << static_cast<int>(r.op);
        }
    }
    return figures;
}

inline std::vector<RecordedFigure> Outline(const CForme& shape, const TestFrame& frame)
{
    CRecordingDC dc;
    shape.DrawOutline(&dc, frame.corners);
    return FiguresOf(dc);
}

inline std::vector<RecordedFigure> Details(const CForme& shape, const TestFrame& frame)
{
    CRecordingDC dc;
    shape.DrawDetails(&dc, frame.corners);
    return FiguresOf(dc);
}
