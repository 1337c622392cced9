// Shape outlines as data: every vertex is a small expression tree over the four working corners
// and the record's adjust values, compiled once from the tables' text and evaluated on each draw.
// Knows nothing of device contexts; figures go out through a FigureSink.
#pragma once

#include "platform/core/geometry.h"

#include <cstdint>
#include <vector>

enum class FigureKind : std::uint8_t {
    Polygon,   // closed polygon
    Bezier,    // chain of cubic segments, 3k+1 points, not closed by the outline itself
    Polyline,  // open polyline
    Line,      // two points: move to the first, line to the second
    Ellipse,   // four points taken as the corners of an embedded ellipse, drawn as a 13-point chain
};

// A numerator written in a table: constant + perAdjX * adjX + perAdjY * adjY, evaluated before
// the fraction is taken (so an adjust value of 1 gets the truncating step).
struct Numerator {
    int constant = 0;
    int perAdjX = 0;
    int perAdjY = 0;

    int Evaluate(int adjX, int adjY) const { return constant + perAdjX * adjX + perAdjY * adjY; }
};

struct VertexNode {
    enum class Op : std::uint8_t {
        Corner,    // working corner `corner` (0 A/TL, 1 B/TR, 2 C/BR, 3 D/BL)
        Fraction,  // PointAtFraction(from, to, num, den)
        Mid,       // truncating midpoint of from and to
        Toward,    // from + (to - from) * factor in double precision, truncated toward zero
    };
    Op op = Op::Corner;
    std::uint8_t corner = 0;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    Numerator num;
    int den = 1;
    double factor = 0;
};

struct CompiledFigure {
    FigureKind kind;
    std::uint32_t firstRoot;  // into VertexProgram::roots
    std::uint32_t count;
};

// A run of consecutive figures of one shape type and layer.
struct FigureSpan {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct VertexProgram {
    std::vector<VertexNode> nodes;
    std::vector<std::uint32_t> roots;  // one node per vertex, figure by figure
    std::vector<CompiledFigure> figures;

    std::uint32_t Add(const VertexNode& node)
    {
        nodes.push_back(node);
        return static_cast<std::uint32_t>(nodes.size() - 1);
    }
};

// The most vertices one figure may have; the evaluator works in a stack array of this size.
constexpr std::uint32_t kMaxFigureVertices = 512;

// Receives the figures of an outline in drawing order; returns the drawing call's result.
class FigureSink {
public:
    virtual ~FigureSink() = default;
    virtual BOOL Figure(FigureKind kind, const POINT* points, int count) = 0;
};

struct VertexContext {
    POINT corners[4];
    int adjX = 0;
    int adjY = 0;
};

POINT EvaluateVertex(const VertexProgram& program, std::uint32_t node, const VertexContext& context);

// Evaluates and emits the figures of `span`. Embedded ellipses are expanded with the figure
// `ellipse` of the same program (a 13-point chain over the corners A, B, C, D), evaluated on the
// four points given in the table; no flips are applied again. Returns the last figure's result,
// FALSE when nothing was drawn.
BOOL EmitFigures(const VertexProgram& program, FigureSpan span, std::uint32_t ellipse,
                 const VertexContext& context, FigureSink& sink);
