// The shape record's outline, detail strokes and ellipse drawn into a device context, or into
// its open path: each figure is one Polygon, PolyBezier or Polyline call with the current pen
// and brush, and the line type a MoveTo and LineTo.
#include "shapes/forme.h"

#include "platform/gdi/dc.h"

namespace {

class DcFigureSink : public FigureSink {
public:
    explicit DcFigureSink(CDC* dc) : m_dc(dc) {}

    BOOL Figure(FigureKind kind, const POINT* points, int count) override
    {
        switch (kind) {
        case FigureKind::Polygon: return m_dc->Polygon(points, count);
        case FigureKind::Bezier: return m_dc->PolyBezier(points, count);
        case FigureKind::Polyline: return m_dc->Polyline(points, count);
        case FigureKind::Line:
            m_dc->MoveTo(points[0]);
            return m_dc->LineTo(points[1]);
        case FigureKind::Ellipse: break;  // expanded into a chain before it reaches a sink
        }
        return FALSE;
    }

private:
    CDC* m_dc;
};

}  // namespace

BOOL CForme::DrawOutline(CDC* dc, const POINT frame[4]) const
{
    DcFigureSink sink(dc);
    return DrawOutline(sink, frame);
}

void CForme::DrawDetails(CDC* dc, const POINT frame[4]) const
{
    DcFigureSink sink(dc);
    DrawDetails(sink, frame);
}

BOOL CForme::DrawEllipse(CDC* dc, const POINT frame[4])
{
    DcFigureSink sink(dc);
    return DrawEllipse(sink, frame);
}
