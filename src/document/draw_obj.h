// The base of every drawing object: a frame that turns with the object (four corners and the
// rotation-handle point), its page, id, rotation, lock flags and style, the geometry of the
// turned frame, and the handle and hit-test contract the mouse tools rely on. The kinds
// (shape, point list, text, picture) derive from it.
#pragma once

#include "document/handle_cursor.h"
#include "platform/core/transform3.h"
#include "document/style/draw_effect.h"
#include "platform/archive/object.h"
#include "platform/core/geometry.h"

#include <memory>

class CDC;
class CFlashStyle;
class CForme;
struct CObjectPropertySheet;
class IDrawObjDocument;
class IDrawObjView;

// HitTest results besides the handle numbers 1 to 8 (frame), 9 (rotation), 10 (adjust point).
enum : int { HITTEST_MOVE = 100, HITTEST_CONTENT = 101 };

// The program-wide counter that gives every new drawing object its id (unique within a run,
// never stored).
extern int g_nNextObjectId;

class CDrawObj : public CObject {
    DECLARE_SERIAL(CDrawObj)

public:
    // Indexes of the frame points.
    enum : int { TL = 0, TR = 1, BR = 2, BL = 3, ROT = 4 };

    // For reading: new id, default style, angle 0; frame, page, document and hit-inside flag
    // come from the record.
    CDrawObj();
    explicit CDrawObj(const RECT& rect);
    explicit CDrawObj(const POINT frame[5]);
    ~CDrawObj() override;
    CDrawObj(const CDrawObj&) = delete;
    CDrawObj& operator=(const CDrawObj&) = delete;

    // --- operations every kind may override -------------------------------------------------
    // The base record (version 2, with the style record). Reading takes the document from
    // ar.m_pDocument, which the reading document sets to its IDrawObjDocument.
    void Serialize(CArchive& ar) override;
    virtual BOOL IsEditingContent() const { return FALSE; }
    virtual BOOL HasShape() const { return FALSE; }
    virtual void GetFlips(BOOL* upsideDown, BOOL* leftRight) const {}
    virtual void SetFlips(BOOL upsideDown, BOOL leftRight) {}
    virtual void BeginContentEdit(int x, int y) { UpdateEdgePlanes(); }
    virtual BOOL DragContentEdit(int x, int y) { return FALSE; }
    virtual int GetHandleCount() const { return 9; }
    virtual CPoint GetHandle(int n) const;
    // The cursor for a HitTest cursor-handle value.
    virtual CursorId GetHandleCursor(int n) const;
    virtual BOOL OnChar(int ch) { return FALSE; }
    virtual BOOL OnKeyDown(int vk) { return FALSE; }
    // A document point p shows at (MulDiv(p.x, num.cx, den.cx) + offset.x, likewise for y).
    virtual void Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset,
                      int opacityThirds, BOOL mirrored) {}
    // Selection handles and frame; state 1 or 2 draws, any other nothing.
    virtual void DrawTracker(CDC* dc, int state, const SIZE* num, const SIZE* den, const POINT* offset);
    virtual BOOL MoveBy(const SIZE* delta, IDrawObjView* view, BOOL snap);
    virtual int HitTest(int x, int y, IDrawObjView* view, BOOL selected, int* cursorHandle);
    virtual BOOL Intersects(const RECT* rect, BOOL inflate) const;
    virtual void MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl);
    // Double click: TRUE (and nothing else) when locked, otherwise the properties.
    virtual BOOL OnOpen(IDrawObjView* view);
    // The object-properties sheet; a confirmed change is recorded in the view's history.
    virtual void OnEditProperties(IDrawObjView* view, BOOL shapePageFirst);
    // The sheet's pages filled from the object, and the confirmed values taken back; sizes in
    // inches or centimetres.
    void FillPropertySheet(CObjectPropertySheet& sheet, bool inch) const;
    void ApplyPropertySheet(const CObjectPropertySheet& sheet, bool inch);
    // A copy of the object; keepId copies the source's id instead of taking a new one.
    virtual std::unique_ptr<CDrawObj> Clone(BOOL keepId) const { return nullptr; }
    virtual BOOL ContainsPoint(const POINT* p) const;
    virtual int GetContentHitCode() const { return 0; }
    virtual BOOL IsText() const { return FALSE; }
    virtual BOOL IsImage() const { return FALSE; }
    virtual BOOL IsRect() const { return FALSE; }
    virtual BOOL IsPoly() const { return FALSE; }
    virtual BOOL HasFixedTransparency() const { return FALSE; }
    virtual void GetFlipAbility(BOOL* canUpsideDown, BOOL* canLeftRight) const {}
    virtual BOOL IsHollowFrameShape() const { return FALSE; }
    virtual BOOL HasTrackerFrame() const { return TRUE; }
    virtual BOOL CanFillGradient() const { return TRUE; }
    virtual BOOL NeedsOffscreenPaint() const;
    virtual BOOL HasRotateHandle() const { return TRUE; }
    // The palette's property commands (value: the palette's text). The base answers the
    // frame, shadow and transparency ids that every kind has.
    virtual void ExecuteCommand(int id, const char* value);
    // Fills the palette's record from the object; never changes the object.
    virtual void GetStyle(CFlashStyle* style) const;

    // --- copying and repainting ---------------------------------------------------------------
    // Page, hit-inside flag, angle, lock flags, style and document; not the frame, not the id.
    void CopyBaseTo(CDrawObj* target) const;
    // Every view of the document repaints the object.
    void Invalidate() const;

    // --- frame geometry (document units) -------------------------------------------------------
    void SetFrame(const RECT& r);
    // Each moves one edge so that its line passes through (x, y), keeping its direction.
    void SetLeftEdge(int x, int y);
    void SetRightEdge(int x, int y);
    void SetTopEdge(int x, int y);
    void SetBottomEdge(int x, int y);
    void SetSize(const SIZE& s);
    void NormalizeFrame();

    void SetReferenceFrame();
    // Angle 0 and the upright frame r, which also becomes the reference frame.
    void ResetFrame(const RECT& r);
    BOOL IsFrameChanged() const;
    BOOL IsAngleChanged() const;

    // Turns the reference frame to the (snapped) angle into out; the object takes the angle.
    void RotateTo(POINT out[5], double angle);
    void RotateBy(IDrawObjView* view, double degrees);
    void RotateHalfTurn(int cx, int cy, BOOL minus);

    CSize GetFrameSize() const;
    // corners nullptr: the object's own frame.
    void GetBoundingRect(const POINT* corners, RECT* out) const;
    CRect GetBoundingRect() const;
    // The point in the object's own unturned coordinates, origin at TL.
    void DocToLocal(const POINT& p, POINT* out) const;

    void UpdateEdgePlanes();
    void UpdateDiagonals();
    BOOL IsHandlePointPastEdge(int handle, int x, int y) const;

    // Within tolerance of the segment (x1, y1)-(x2, y2).
    static BOOL IsNearLine(const POINT* p, int x1, int y1, int x2, int y2, int tolerance);
    // Between the line through A and B and its parallel through D, bounds included.
    static BOOL IsBetweenParallels(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3);

    // --- handles and trackers -------------------------------------------------------------------
    CRect GetHandleRect(int n, IDrawObjView* view) const;
    // The handle's image centred on the device point.
    void DrawHandleImage(CDC* dc, int n, const POINT* devicePoint) const;
    // The select tool switches it on while a handle is dragged; Draw then only draws the
    // outline. Switching it off marks the outline as shown.
    void SetDragOutline(BOOL on);
    // Erases the outline marked shown (drawn again with the inverting pen) and draws the new one.
    void DrawDragOutline(CDC* dc, const POINT deviceCorners[4]);

    // --- data -----------------------------------------------------------------------------------
    const CPoint* GetFrame() const { return m_frame; }
    CPoint* GetFrame() { return m_frame; }
    const CPoint* GetReferenceFrame() const { return m_refFrame; }
    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    int GetPage() const { return m_nPage; }
    void SetPage(int page) { m_nPage = page; }
    IDrawObjDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(IDrawObjDocument* doc) { m_pDocument = doc; }
    double GetAngle() const { return m_dAngle; }
    double GetReferenceAngle() const { return m_dRefAngle; }
    CDrawEffect* GetEffect() const { return m_pEffect.get(); }
    BOOL IsDragOutline() const { return m_bDragOutline; }

    BOOL m_bHitInside = TRUE; // the interior is hit by a click; when clear only the edges count
    BOOL m_bLocked = FALSE;
    BOOL m_bPinned = FALSE;   // a picture that is the whole page: no handles, never moved

    // The widest frame the palette offers; wider values are refused on input.
    static constexpr int kMaxFrameWidth = 50;

protected:
    // The common start of every kind's Draw: the five frame points in device units into out;
    // FALSE when the drag-outline mode is on, the outline then drawn and nothing more to do.
    BOOL BeginDraw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, POINT out[5]);
    // The base part of every kind's Clone: base fields copied, the id when keepId, and the
    // copy's reference frame taken from the frame and angle it now has.
    void FinishClone(CDrawObj* copy, BOOL keepId) const;
    // Writes the kind part's version word, or reads it and refuses any other with badSchema.
    static void SerializeKindVersion(CArchive& ar, WORD version);
    // The ids every kind answers; TRUE when id was one of them.
    BOOL ExecuteBaseCommand(int id, const char* value);
    // The fill ids of the kinds with a fill (shapes, polygons, texts); TRUE when id was one.
    BOOL ExecuteFillCommand(int id, const char* value);
    // Places the rotation handle right of TR, at the height of the middle of the right edge.
    void PlaceRotationHandle();
    // Adjust handle of the kinds with a shape: offset (ox, oy) stored for corner k (0 TL,
    // 1 TR, 2 BR, 3 BL), turned with the frame.
    CPoint AdjustHandlePoint(int corner, POINT offset) const;
    // The inverse: the doubled offset, in the frame's axes, of a point dragged from corner k.
    CPoint AdjustOffsetFromPoint(int corner, int x, int y) const;
    // The adjust handle (number 10) of the kinds that own a shape: its point in document units,
    // and a drag of it to (x, y), which repaints the object and marks the document modified.
    CPoint ShapeAdjustHandle(const CForme& shape) const;
    void DragShapeAdjust(CForme& shape, int x, int y, IDrawObjView* view);
    // Each value stays only when 1 < value < size x limit, else -1 (unchanged).
    static CPoint LimitAdjustOffset(POINT offset, SIZE frame, double limitX, double limitY);
    void SetModified() const;
    void InvalidateIn(IDrawObjView* view) const;

private:
    struct Direction {
        double x = 1, y = 0;
    };
    struct Line {
        double x = 0, y = 0;   // a point of the line
        double dx = 0, dy = 0; // its direction (not normalised)
    };
    void MoveEdge(int a, int qa, int b, int qb, const Direction& dir, int x, int y);
    static CPoint SlideAlongLine(const Line& line, CPoint p, BOOL solveX);
    CSize GetTurnedFrameSize() const;

    CPoint m_frame[5];
    IDrawObjDocument* m_pDocument = nullptr;
    CPlane3 m_planes[4];  // top, right, bottom, left; normals point out of the frame
    int m_nId = 0;
    int m_nPage = 0;
    double m_dRefAngle = 0;
    // Directions of the top and side edges at the reference angle; the edge setters slide
    // corners along them (unit vectors: no slope ever divides by zero).
    Direction m_refTop, m_refSide{0, 1};
    // Diagonals BL-TR and TL-BR, taken when a handle drag starts.
    Line m_diagBLTR, m_diagTLBR;
    BOOL m_bOutlineShown = FALSE;
    BOOL m_bDragOutline = FALSE;
    CPoint m_lastOutline[4];
    CSize m_moveRemainder;
    std::unique_ptr<CDrawEffect> m_pEffect;
    double m_dAngle = 0;
    CPoint m_refFrame[5];
};
