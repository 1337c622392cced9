// Collects the figures an outline emits, for exact vertex checks without a device context.
#pragma once

#include "shapes/vertex_program.h"

#include <ostream>
#include <vector>

struct RecordedFigure {
    FigureKind kind;
    std::vector<POINT> points;
};

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, const POINT& p) { return os << "(" << p.x << ", " << p.y << ")"; }

class FigureRecorder : public FigureSink {
public:
    BOOL Figure(FigureKind kind, const POINT* points, int count) override
    {
        figures.push_back({kind, std::vector<POINT>(points, points + count)});
        return TRUE;
    }
    std::vector<RecordedFigure> figures;
};
