/*
 * Turns compiled vertex programs into points and hands them to a sink, figure by figure.
 * EmitFigures walks a span of figures, EvaluateFigure fills the shared per-thread point array from
 * the figure's roots, and EvaluateVertex resolves each root by recursing through its node's
 * operands down to the corners.
 */
#include "shapes/point_at_fraction.h"
#include "shapes/vertex_program.h"

#include <array>

// The recursion ends only if operands lead down to Corner nodes without a cycle, which holds when
// each operand was added before the node that uses it.
POINT EvaluateVertex(const VertexProgram& program, std::uint32_t index, const VertexContext& context)
{
    const VertexNode& node = program.nodes[index];
    switch (node.op) {
    case VertexNode::Op::Corner:
        return context.corners[node.corner];
    case VertexNode::Op::Fraction: {
        POINT out;
        PointAtFraction(&out, EvaluateVertex(program, node.from, context),
                        EvaluateVertex(program, node.to, context),
                        node.num.Evaluate(context.adjX, context.adjY), node.den);
        return out;
    }
    case VertexNode::Op::Mid:
        return MidPoint(EvaluateVertex(program, node.from, context), EvaluateVertex(program, node.to, context));
    // With p.x = 10, q.x = 21 and a factor of 0.45 the sum is 14.95, which gives 14; a sum of
    // -2.25 gives -2.
    case VertexNode::Op::Toward: {
        const POINT p = EvaluateVertex(program, node.from, context);
        const POINT q = EvaluateVertex(program, node.to, context);
        // The whole sum is formed in double and then truncated.
        return POINT{static_cast<LONG>(p.x + (q.x - p.x) * node.factor),
                     static_cast<LONG>(p.y + (q.y - p.y) * node.factor)};
    }
    }
    return POINT{};
}

namespace {

void EvaluateFigure(const VertexProgram& program, const CompiledFigure& figure,
                    const VertexContext& context, POINT* out)
{
    for (std::uint32_t i = 0; i < figure.count; ++i)
        out[i] = EvaluateVertex(program, program.roots[figure.firstRoot + i], context);
}

}  // namespace

BOOL EmitFigures(const VertexProgram& program, FigureSpan span, std::uint32_t ellipse,
                 const VertexContext& context, FigureSink& sink)
{
    BOOL result = FALSE;
    // One scratch array per thread, filled afresh for each figure: clearing a stack array of
    // this size on every call would cost more than most outlines. Sinks must not draw shapes.
    thread_local std::array<POINT, kMaxFigureVertices> points;
    for (std::uint32_t f = span.first; f < span.first + span.count; ++f) {
        const CompiledFigure& figure = program.figures[f];
        EvaluateFigure(program, figure, context, points.data());
        if (figure.kind == FigureKind::Ellipse) {
            // The four points must be copied out before the chain is evaluated, because the chain
            // is written into the same array. Starting from a copy of the context keeps the adjust
            // values.
            VertexContext inner = context;
            for (int i = 0; i < 4; ++i)
                inner.corners[i] = points[i];
            const CompiledFigure& chain = program.figures[ellipse];
            EvaluateFigure(program, chain, inner, points.data());
            result = sink.Figure(FigureKind::Bezier, points.data(), static_cast<int>(chain.count));
        } else {
            result = sink.Figure(figure.kind, points.data(), static_cast<int>(figure.count));
        }
    }
    return result;
}
