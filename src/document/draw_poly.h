// The line or polygon object: a list of points in document units (two make a line, more a
// closed polygon). Its frame is always the bounding box of the points; it has no rotation.
#pragma once

#include "document/draw_obj.h"

#include <memory>
#include <vector>

class CDrawPoly : public CDrawObj {
    DECLARE_SERIAL(CDrawPoly)

public:
    // For reading: the points come from the record.
    CDrawPoly();
    explicit CDrawPoly(const RECT& rect);
    ~CDrawPoly() override;

    // Appends p unless it equals the last point; the array grows 10 points at a time.
    void AddPoint(const POINT& p, IDrawObjView* view);
    // Drops the last point (the one a line or polygon tool drags); the frame follows.
    void DropLastPoint(IDrawObjView* view);
    // Sets the frame to the bounding box of the points; FALSE when there are none or the box
    // did not change.
    BOOL RecalcBounds(IDrawObjView* view);
    int GetPointCount() const { return m_nPoints; }
    int GetAllocatedCount() const { return m_nAllocated; }
    const CPoint* GetPoints() const { return m_points.data(); }
    // Moves one point without touching the frame (a mirrored print moves them and back).
    void SetPoint(int i, const POINT& p)
    {
        if (i >= 0 && i < m_nPoints)
            m_points[i] = p;
    }

    void Serialize(CArchive& ar) override;
    int GetHandleCount() const override { return m_nPoints; }
    CPoint GetHandle(int n) const override;
    CursorId GetHandleCursor(int n) const override { return CursorId::Arrow; }
    void Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
              BOOL mirrored) override;
    BOOL MoveBy(const SIZE* delta, IDrawObjView* view, BOOL snap) override;
    BOOL Intersects(const RECT* rect, BOOL inflate) const override;
    void MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl) override;
    std::unique_ptr<CDrawObj> Clone(BOOL keepId) const override;
    BOOL IsPoly() const override { return TRUE; }
    BOOL HasTrackerFrame() const override { return FALSE; }
    BOOL HasRotateHandle() const override { return FALSE; }
    void ExecuteCommand(int id, const char* value) override;
    void GetStyle(CFlashStyle* style) const override;

    static constexpr int kGrowBy = 10;

private:
    // The polygon whose region answers Intersects: a line widened into a band.
    std::vector<POINT> HitPolygon() const;

    int m_nPoints = 0;
    // The stored record keeps an allocated count beside the points; only the points are held,
    // so that a record announcing a large array with few points costs no memory.
    int m_nAllocated = 0;
    std::vector<CPoint> m_points; // m_nPoints entries
};
