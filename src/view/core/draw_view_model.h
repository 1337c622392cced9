// Everything the editing view does that needs no window: the zoom and the page layout, the
// mapping between window pixels and document units (100 logical units to the screen's
// logical inch, then the page's zoom), pages and spread mode, guides and magnetism, the
// selection and the hit order of objects, the update hints and the page painter on CDC. The
// wx view derives from it and fills in the window hooks (client size, scroll position,
// invalidation, the palettes); tests drive it with a recording subclass.
#pragma once

#include "document/document_view.h"
#include "document/handle_cursor.h"
#include "document/draw_doc.h"
#include "document/object_view.h"
#include "document/undo_apply.h"
#include "document/undo_redo.h"
#include "view/core/page_guides.h"
#include "view/core/view_settings.h"
#include "view/core/view_zoom.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBitmap;
class CDC;
class CDibBitmap;
class CDrawImage;
class CFlashStyle;
class CDrawText;
class CTextPreparation;
class IUndoHistoryDialog;

// Update hints between the views of one document.
enum ViewHint : int {
    HINT_UPDATE_ALL = HINT_ALL,
    HINT_UPDATE_OBJECT = HINT_OBJECT,
    HINT_UPDATE_SELECTION = HINT_OBJECT_LIST,
    HINT_DELETE_SELECTION = HINT_DROP_SELECTION,
};

// Modes of the property palette chosen by the selection.
enum PropertyPaletteMode : int {
    PALETTE_NONE = 2,
    PALETTE_METAFILE = 3,
    PALETTE_OBJECT = 4,
    PALETTE_RASTER = 5,
    PALETTE_NO_DASHBOARD = 6,
    PALETTE_MULTIPLE = 7,
    PALETTE_TEXT = 8,
};

constexpr COLORREF kDeskGrey = RGB(192, 192, 192);
constexpr COLORREF kMarginGreen = RGB(0, 128, 0);
// Document units of room around an object's frame for what it paints beyond it.
constexpr int kPaintSlop = 10;

// What an object paints, in document units: its frame's bounding box widened by its outline,
// its shadow and kPaintSlop.
CRect PaintBounds(const CDrawObj* obj);

class CDrawViewModel : public IDrawObjView, public IDrawDocView, public IUndoTarget {
public:
    // The view is registered with the document for its lifetime; doc must outlive it. A view
    // made by the framework gets its document later, through AttachDocument.
    explicit CDrawViewModel(CDrawDoc* doc = nullptr);
    void AttachDocument(CDrawDoc* doc);
    ~CDrawViewModel() override;
    CDrawViewModel(const CDrawViewModel&) = delete;
    CDrawViewModel& operator=(const CDrawViewModel&) = delete;

    CDrawDoc* GetDrawDoc() const { return m_pDoc; }
    CUndoRedo& GetUndo() { return m_undo; }

    // --- mapping (raw: window to logical only, without the page's offset and zoom) ---------
    void ClientToDocPoint(POINT& p, BOOL raw = FALSE) const;
    void ClientToDocRect(RECT& r, BOOL raw) const;
    void DocToClientPoint(POINT& p, BOOL raw) const;
    void DocToClientRect(RECT& r, BOOL raw) const;
    void GetRulerGeometry(POINT* origin, SIZE* scaled, SIZE* page) const;
    CRect GetSlopRect() const;
    // The view's mapping on a device context: anisotropic, 100 logical units per inch of the
    // view's pixels, after the scrolling origin.
    void OnPrepareDC(CDC* dc) const;

    // --- IDrawObjView ---------------------------------------------------------------------
    void DocToClientPoint(POINT& p) const override { DocToClientPoint(p, FALSE); }
    void ClientToDocRect(RECT& r) const override { ClientToDocRect(r, FALSE); }
    void InvalidateObject(const CDrawObj* object) override;
    void SnapPoint(POINT* topLeft, const POINT* bottomRight) const override;
    int GetZoomFactor() const override { return m_nZoomStep; }
    void RecordUndo(int code, const CDrawObj* object) override { m_undo.Record(code, object); }

    // --- IDrawDocView ---------------------------------------------------------------------
    void SaveGuides() override;
    void RemoveFromSelection(CDrawObj* object) override;
    // From the document: the hints carry one object (or none), never a list.
    void OnUpdate(int hint, const CDrawObj* object) override;
    // A pinned picture was read: the page takes its size and it becomes the page picture.
    void FitPageToPicture(CDrawImage* picture) override;

    // --- page pictures ------------------------------------------------------------------------
    // A picture file as the whole page of this (new) drawing: FALSE, and the drawing left as it
    // was, when the file is no picture.
    BOOL OpenPictureAsPage(const std::string& path);
    // After a quarter turn of the page picture: the page takes its turned size and the picture
    // moves back to the page's origin.
    void ResizePageToPicture(CDrawImage* picture);
    // The dialog of the selected picture's recorded operations; a confirmed change is recorded
    // and repainted. Only with a picture selected.
    BOOL CanEditImageOperations() const;
    void OnEditImageOperations();

    // --- layout and zoom --------------------------------------------------------------------
    void RecalcLayout();
    void OnZoomActual();
    void OnZoomFit();
    void OnZoomIn();
    void OnZoomOut();
    // The window changed size.
    void OnSize();
    // Once, when the document is loaded or created.
    void OnInitialUpdate();

    // --- pages ------------------------------------------------------------------------------
    void SetCurrentPage(int page) override;
    // The page commands: leave spread mode first when on.
    void OnGotoPage(int page);
    void OnToggleSpread();
    void LoadGuides();
    void OnToggleGuideLines();
    void OnToggleGrid();
    void OnToggleFillDiscHole();
    CPageGuides& GetGuides() { return m_guides; }
    const CPageGuides& GetGuides() const { return m_guides; }

    // --- painting ---------------------------------------------------------------------------
    // The whole paint of the view into dc (already prepared with OnPrepareDC), double-buffered
    // over its clip box.
    void OnDraw(CDC* dc);
    // How many bands the last OnDraw painted on as many threads (1: one buffer on this thread).
    int GetPaintBandCount() const { return m_nPaintBands; }
    void DrawPage(CDC* dc, BOOL render);
    void DrawGrid(CDC* dc, const RECT& page);
    // Both rulers' guide lines across the view, in window pixels.
    void DrawGuideLines(CDC* dc);
    // The page alone, width x height pixels, as printed (no grid, margins or trackers).
    std::unique_ptr<CDibBitmap> RenderPage(int width, int height, int page);
    // The gallery preview fitted into cx x cy (both -1: the page at its own size); a quarter
    // size render unless fullSize. Null for a fold it cannot show.
    std::unique_ptr<CDibBitmap> RenderPagePreview(int cx, int cy, int page, BOOL fullSize);
    // The page's own size in document units (its orientation applied).
    SIZE GetPageSizeOf(int page) const;
    // A scanned picture into frame (a picture object of this drawing), or, without one, as a
    // new picture object in the middle of the current page; fitted within the page, selected
    // and recorded as a creation. FALSE when the picture cannot be taken.
    BOOL PlaceScannedPicture(const CDibBitmap& dib, CDrawImage* frame);

    // --- selection --------------------------------------------------------------------------
    virtual BOOL IsSelected(const CDrawObj* object) const;
    void Select(CDrawObj* object, BOOL add = FALSE);
    void Deselect(CDrawObj* object);
    void SelectInRect(const RECT& windowRect, BOOL add = FALSE);
    CDrawObj* ObjectAt(POINT p, const CDrawObj* exclude = nullptr);
    void OnSelectionChanged();
    // Between views: pHint is an object for HINT_UPDATE_OBJECT and a CDrawObjList for the two
    // selection hints (null: this view's selection).
    void OnUpdate(CDrawViewModel* sender, int hint, const void* pHint);
    const CDrawObjList& GetSelection() const { return m_selection; }
    // Whether the document's texts use recipient or sender merge fields.
    BOOL GetFieldUse(BOOL& recipient, BOOL& sender) const;
    // The view becomes active or inactive.
    void OnActivateView(BOOL activate);
    // The status bar's position text for a mouse position in window pixels: in a page
    // picture's own coordinates, else in the display unit with hundredths.
    std::string GetPositionText(POINT windowPoint) const;

    // --- the palettes (draw_view_flash.cpp) ---------------------------------------------------
    // A property change from the property palette: the first selected object, or the defaults.
    void OnFlashProperty(int id, const char* value);
    // A default style, then the first selected object's.
    void GetSelectionStyle(CFlashStyle& style) const;
    // The paper format code of the document's paper into the style.
    void GetPaperFormatCode(CFlashStyle& style) const;
    BOOL TestAndClearBarRefresh(int kind) { return m_pDoc ? m_pDoc->TestAndClearBarRefresh(kind) : FALSE; }

    // --- edit history -----------------------------------------------------------------------
    // One step back or forward through the view's history; false when there was none.
    bool Undo();
    bool Redo();
    // The commands: the step, the tool palette refreshed, the window painted at once.
    void OnEditUndo();
    void OnEditRedo();
    // The steps chosen in the history dialog, one by one, stopping when none is left.
    void OnEditHistory(IUndoHistoryDialog& dialog);
    // The paper chooser; its orientation, paper and the objects of lost pages are recorded.
    void OnChoosePaper();
    // IUndoTarget.
    void ReplaceObjectFromHistory(std::unique_ptr<CDrawObj> clone, int id) override;
    void AddObjectFromHistory(std::unique_ptr<CDrawObj> clone, int page) override;
    CDrawObj* FindObject(int id) override;
    // Repaints its place, removes it from the document and every view, destroys it; no record.
    void DeleteObject(CDrawObj* obj) override;
    void SetOrientation(int landscape) override;
    void SetPaper(int paperId, int duplex) override;

    // --- edit commands (the clipboard, the selection, order, turns, stretch, keys) -----------
    void OnEditClear();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // The objects of a copy, appended to the (emptied) selection; all or none. FALSE when the
    // bytes hold no objects this program can read.
    BOOL PasteNative(const std::vector<BYTE>& bytes);
    // A new picture object at the top-left corner of the slop area from the clipboard's picture.
    BOOL PasteBitmap();
    // A new text object holding text (Windows-1252) at the same place.
    BOOL PasteText(const std::string& text);
    // A new picture object from a picture file, moved by (dx, dy) from the slop area's corner.
    BOOL InsertPictureFile(const std::string& path, int dx, int dy);
    // Dropped files: drawings are opened, pictures placed in cascade.
    void OnDropFiles(const std::vector<std::string>& paths);
    void OnEditSelectAll();
    void OnSelectNone();
    void SelectNextPrevious(BOOL next);
    void OnBringToFront();
    void OnSendToBack();
    void OnBringForward();
    void OnSendBackward();
    // The quarter turns: 90, 180 or 270 degrees.
    void OnRotateQuarter(int degrees);
    void OnFitSelectionToPage();
    // The area the selection is stretched to, in document units.
    void GetFitArea(RECT* rect) const;
    // The arrow keys outside text editing: the free selected objects move by 1 (5 with Shift
    // or Ctrl). FALSE for any other key or with nothing selected.
    BOOL NudgeSelection(int vk, UINT modifiers);

    // --- alignment, lock and rotation ---------------------------------------------------------
    // mode 0 left, 1 centre horizontally, 2 right, 3 top, 4 centre vertically, 5 bottom.
    void AlignSelection(int mode);
    void OnToggleLock();
    void OnRotateDialog();
    void OnEditContent();
    void OnToggleFieldValues();

    // --- text-object commands ---------------------------------------------------------------------
    void OnTextAlignment(int alignment);
    void OnTextStyleFlag(int which);
    void OnTextColour();
    // mode 0: line spacing, 1: paragraph spacing.
    void OnTextSpacing(int mode);
    void OnTextMergeField();
    void OnTextParagraphBreak();
    void OnTextArtWizard();

    // --- mouse tools ------------------------------------------------------------------------
    // The mouse messages (window pixels, MK_ key flags), handed to the current tool while the
    // view is active.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnToolMouseMove(UINT flags, CPoint point);
    // Escape: ends text editing, or the current tool's gesture.
    void OnCancelCommand();
    // The window lost the mouse during a drag: the drag ends where the pointer last was, and a
    // line or polygon in progress is ended, so nothing is left half made.
    void OnCaptureLost();
    // A typed character as a Windows-1252 code, or a caret key, for the text being edited;
    // FALSE when no text is being edited. Outside text editing the arrow keys nudge the
    // selection (FALSE with nothing selected).
    BOOL OnChar(int code);
    // modifiers: KEYMOD_SHIFT, KEYMOD_CTRL of the text buffer.
    BOOL OnKeyDown(int vk, UINT modifiers);
    // A tool-kind command: the current tool becomes its kind.
    void OnToolCommand(int commandId);
    // Properties of the single selection (select tool only).
    void OnEditProperties();
    void CaptureMouse();
    void ReleaseMouse();
    BOOL HasCapture() const { return m_bCapture; }
    // The pointer's shape over the view.
    virtual void SetToolCursor(CursorId cursor) {}
    virtual void SetResourceCursor(int cursorId) {}
    // The rubber band of the net selection in window pixels, drawn over the page at each paint;
    // nullptr hides it.
    void ShowNetRect(const CRect* rect);
    const CRect* GetNetRect() const { return m_bNetShown ? &m_rcNet : nullptr; }
    // The other views of the document repaint by hint.
    void UpdateOtherViews(int hint);
    void InvalidateAll() { InvalidateWindow(nullptr, FALSE); }

    // Fields, as the view keeps them.
    BOOL m_bPageHasMargins = TRUE;
    int m_nPrintSheet = 0;
    int m_nPrintPass = 0;
    int m_nCurrentPage = 0;
    int m_nSavedPage = 0;
    BOOL m_bSpread = FALSE;
    ZoomMode m_nZoomMode = ZOOM_FIT;
    int m_nZoomStep = 0;
    CSize m_sizePage;
    CSize m_sizeScaled;
    CPoint m_ptPageOffset;
    BOOL m_bInitialized = FALSE;
    CPoint m_rcPrintable;
    int m_nOpacityThirds = 0;
    CDrawText* m_pTextObj = nullptr;
    CDrawImage* m_pImageObj = nullptr;
    CDrawImage* m_pPagePicture = nullptr;
    BOOL m_bShowGuideLines = TRUE;
    BOOL m_bSavedShowGuideLines = TRUE;
    BOOL m_bActive = FALSE;
    BOOL m_bKeepZoom = FALSE;
    // The view's device pixels per inch (the screen's logical inch).
    int m_nPixelsPerInchX = 96;
    int m_nPixelsPerInchY = 96;
    // The property palette mode the last selection change chose.
    int m_nPaletteMode = PALETTE_NONE;

protected:
    // --- window hooks -----------------------------------------------------------------------
    // The client area in device pixels.
    virtual CSize GetClientSize() const = 0;
    // The scroll position in device pixels.
    virtual CPoint GetScrollPosition() const { return CPoint(0, 0); }
    // A rectangle in window pixels to repaint; all when rect is null.
    virtual void InvalidateWindow(const RECT* rect, BOOL erase) = 0;
    // After a layout outside spread mode: the scroll sizes (device pixels), the zoom percent.
    virtual void OnLayoutChanged(SIZE scrollSize, int zoomPercent) {}
    // Spread mode shows or hides the rulers and lays the frame out again.
    virtual void ShowRulers(BOOL show) {}
    // The property palette takes the mode.
    virtual void OnPaletteMode(int mode) {}
    // The printable area's origin in document units; FALSE without a printer.
    virtual BOOL GetPrinterOffset(POINT* offset) const { return FALSE; }
    // The strip's thumbnail of this document is rendered again.
    virtual void RefreshThumbnail() {}
    // Keyboard focus back to the view after a zoom command.
    virtual void FocusView() {}
    // Paints what is invalid now rather than at the next idle time.
    virtual void UpdateWindowNow() {}
    // The window takes or lets go of the mouse.
    virtual void OnCaptureChanged(BOOL captured) {}
    // A dropped file that is a drawing is opened in a window of its own: TRUE. FALSE for any
    // other file.
    virtual BOOL OpenIfDrawing(const std::string& path) { return FALSE; }

    // Reads the default printer's printable area (margins without one), then lays out.
    void UpdatePrintableArea();

private:
    CSize ClientLogicalSize() const;
    void ApplyZoom(bool (CZoomState::*command)(), bool giveFocus);
    void LayoutSpreadPage();
    void LayoutCurrentPage();
    BOOL IsUnscaled() const;
    void RepaintList(const CDrawObjList& list);
    void ClearSelection();
    void LeaveSpread();
    BOOL IsDiscPage() const;
    void DrawDeskAround(CDC* dc, const RECT& page, const RECT& clip);
    CRect ScaledHoleRect(const RECT& page) const;
    void DrawTrackers(CDC* dc, BOOL render, BOOL pinnedToo);
    // Whether DrawTrackers draws any on dc.
    BOOL DrawsTrackers(CDC* dc, BOOL pinnedToo) const;
    BOOL ShowsTracker(const CDrawObj* obj, BOOL pinnedToo) const;
    BOOL MayPaintInto(const CDrawObj* obj, const RECT& clip) const;
    // Where obj may paint, in logical units of the view.
    CRect LogicalPaintBox(const CDrawObj* obj) const;
    void PaintPages(CDC* dc);
    // The page without its trackers (draw_view_paint.cpp); TRUE on a disc page, whose trackers
    // include pinned objects.
    struct PagePaint;
    class ObjectLocks;
    class TextsReady;
    class TextsMeasured;
    BOOL DrawPageContent(CDC* dc, BOOL render, const PagePaint& paint);
    void DrawGrid(CDC* dc, const RECT& page, const CViewSettings& settings);
    // The repaint of the device rectangle clip in bands on several threads, pixel for pixel
    // what one buffer would get; false, with nothing drawn, when the page does not qualify.
    bool PaintInBands(CDC* dc, const CRect& clip);
    BOOL MayPaintInBands() const;
    // Every view of the document lets go of obj (selection, current text and picture, page
    // picture, a line or polygon in progress) before it is deleted or replaced.
    void DropFromAllViews(CDrawObj* obj);
    // The built-in paper, sized to the picture as it is turned.
    void SizePaperToPicture(CDrawImage* picture);
    void ForgetObject(const CDrawObj* obj);
    // The first selected object one place in the drawing order (0 front, 1 back, 2 forward,
    // 3 backward); the page picture stays at the back.
    void MoveInOrder(int move);
    // A new picture object at topLeft filled by fill, fitted to its picture, selected and
    // recorded; FALSE, and nothing left, when fill fails.
    BOOL AddPictureObject(CPoint topLeft, const std::function<BOOL(CDrawImage&)>& fill);

    void InvalidateNetRect();
    void DrawNetRect(CDC* dc) const;

    CDrawDoc* m_pDoc = nullptr;
    BOOL m_bCapture = FALSE;
    BOOL m_bNetShown = FALSE;
    CRect m_rcNet;
    CUndoRedo m_undo;
    CDrawObjList m_selection;
    CPageGuides m_guides;
    int m_nPaintBands = 1;
    // The bands' bitmaps, kept from one paint to the next while their sizes stay: a new one
    // costs its zeroing and the first touch of every page on the window's thread.
    std::vector<std::unique_ptr<CBitmap>> m_bandBitmaps;
    // The texts the bands drew last, laid out once for all of them; kept while it serves.
    std::unique_ptr<CTextPreparation> m_preparedText;
};
