// The painter of the editing view: the desk, the page shape (a disc clipped to its ellipse
// with the centre hole cut out), the background, grid and margins, the objects of the page and
// the selection trackers, double-buffered over the clip box.
#include "view/core/draw_view_model.h"

#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/paper/paper_zone.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/text_preparation.h"
#include "text/dc_text_measurer.h"
#include "text/text_art.h"
#include "text/text_buffer.h"
#include "view/core/page_guides.h"
#include "view/core/paint_bands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

// Bands thinner than this gain little over the objects lying across two of them.
constexpr int kMinBandRows = 128;
// Rows a band paints beyond its own on either side and leaves out of the copy: its clip box,
// rounded to logical units, may fall short of its edge pixels, and what is filled or chosen by
// the clip box would then stop short of them.
constexpr int kBandOverlapRows = 2;

// Whether an object paints the same pixels in a band as in the whole window, and touches only
// itself and what the drawing layer keeps per thread. Shapes, lines and plain text do. A
// translucent gradient is worked out over the part of its box inside the clip box, and its
// rounding follows where that part starts; translucent, texture-filled and art text are filled
// through their glyphs' outlines, whose points, moved to the band's rows, may round the other
// way. Either would come out a shade off the window's; a texture is read from its file on the
// first paint.
bool PaintsAlikeInBands(const CDrawObj* obj, int opacityThirds)
{
    const std::type_info& kind = typeid(*obj);
    if (kind != typeid(CDrawRect) && kind != typeid(CDrawPoly) && kind != typeid(CDrawText))
        return false;
    const CDrawEffect* style = obj->GetEffect();
    if (!style)
        return true;
    const int alpha = opacityThirds != 0 ? MulDiv(style->m_nTransparency, opacityThirds, 3) : style->m_nTransparency;
    if (kind == typeid(CDrawText)) {
        const CTextBuffer* text = static_cast<const CDrawText*>(obj)->GetTextBuffer();
        return alpha == 255 && !text->m_bTextureFill && !text->GetTextArt()->m_bEnabled;
    }
    return alpha == 255 || (style->m_nFillType != FILL_GRADIENT && style->m_nFillType != FILL_GRADIENT_SWAPPED);
}

// What the layouts of a page's texts depend on besides the texts: what their measures are kept
// by (the DC's mapping and resolution) and the zoom, by which objects scale their fonts.
std::uint64_t TextScaleKey(CDC& dc, int page, const SIZE& scaled, const SIZE& unscaled)
{
    std::uint64_t h = 0;
    CDcTextMeasurer(dc).CacheKey(h);
    for (const LONG v : {scaled.cx, scaled.cy, unscaled.cx, unscaled.cy, static_cast<LONG>(page)})
        h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    return h;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The margins and the disc's hole: a dotted green line, nothing filled.
void DottedGreenOutline(CDC* dc, const CRect& r, bool ellipse)
{
    CPen pen(PS_DOT, 1, kMarginGreen);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectObject(GetStockObject(NULL_BRUSH));
    if (ellipse)
        dc->Ellipse(&r);
    else
        dc->Rectangle(&r);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

} // namespace

struct CDrawViewModel::PagePaint {
    CViewSettings settings;
    // Where objects' brush patterns start, in the DC's device pixels.
    POINT objectBrushOrg{0, 0};
    // Bands on several threads: an object lying across two of them keeps state of its own
    // while it draws (its text's layout, its style's tools), so one band at a time draws it.
    const ObjectLocks* locks = nullptr;
    // The texts being prepared while the bands paint: a band draws one only once it is ready.
    const TextsReady* texts = nullptr;
};

// A lock for each object that more than one band draws; the others need none (a lock every
// object shared with others would make bands wait on objects they do not share).
class CDrawViewModel::ObjectLocks {
public:
    void Add(const CDrawObj* obj) { m_index.emplace(obj, m_index.size()); }
    void Freeze() { m_locks = std::make_unique<std::mutex[]>(m_index.size()); }
    std::mutex* For(const CDrawObj* obj) const
    {
        const auto found = m_index.find(obj);
        return found == m_index.end() ? nullptr : &m_locks[found->second];
    }

private:
    std::unordered_map<const CDrawObj*, std::size_t> m_index;
    std::unique_ptr<std::mutex[]> m_locks;
};

// The texts of a repaint in the order they are prepared (the page's), and how many of them are
// ready: laid out and measured, their layouts and glyph images where the bands look for them.
// Preparing a text changes its layout state, so a band waits for it before drawing it; the
// other objects and the texts before it it draws meanwhile.
class CDrawViewModel::TextsReady {
public:
    explicit TextsReady(const std::vector<CDrawObj*>& texts)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            m_order.emplace(texts[i], static_cast<int>(i));
    }

    void WaitFor(const CDrawObj* obj) const
    {
        const auto found = m_order.find(obj);
        if (found == m_order.end())
            return;
        const int index = found->second;
        // A text takes tens of microseconds to prepare. Waking sleeping threads would cost the
        // preparing thread, whose work every band waits on, about as much: a band spins a
        // while, then looks again every few tens of microseconds, sleeping in between.
        for (int spin = 0; spin < kSpinsBeforeSleep; ++spin) {
            if (m_ready.load(std::memory_order_acquire) > index)
                return;
            CpuRelax();
        }
        while (m_ready.load(std::memory_order_acquire) <= index)
            std::this_thread::sleep_for(kSleep);
    }

    // The first `count` texts are ready (all of them: past the last).
    void Ready(int count) { m_ready.store(count, std::memory_order_release); }
    void AllReady() { Ready(static_cast<int>(m_order.size())); }

private:
    static constexpr int kSpinsBeforeSleep = 200;
    static constexpr std::chrono::microseconds kSleep{20};

    static void CpuRelax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

    std::unordered_map<const CDrawObj*, int> m_order;
    std::atomic<int> m_ready{0};
};

// Measuring a text's characters and laying its lines out are most of the work of preparing it,
// and touch only the text: the band threads do both ahead of the preparing thread before they
// start to paint, leaving it the glyph images. Each text is laid out once, by whichever thread
// claims it first; the preparing thread waits only for a text another thread is laying out
// still.
class CDrawViewModel::TextsMeasured {
public:
    explicit TextsMeasured(std::size_t count) : m_state(count) {}

    // Lays out the texts nobody has claimed yet, in the page's order.
    template <typename Measure>
    void MeasureAhead(const Measure& measure)
    {
        while (MeasureNext(measure)) {
        }
    }

    // Before the preparing thread draws text i, which lays it out unless another thread has:
    // claims it, or lays out later texts nobody has claimed (preparing them out of turn) until
    // the thread laying it out is done.
    template <typename Measure>
    void ClaimOrAwait(std::size_t i, const Measure& measure)
    {
        if (Claim(i))
            return;
        while (m_state[i].load(std::memory_order_acquire) != kMeasured)
            if (!MeasureNext(measure))
                std::this_thread::yield();
    }

private:
    static constexpr int kFree = 0, kMeasuring = 1, kMeasured = 2;

    // Lays out the next text nobody has claimed; false once every text has been claimed.
    template <typename Measure>
    bool MeasureNext(const Measure& measure)
    {
        for (;;) {
            const std::size_t i = m_next.fetch_add(1, std::memory_order_relaxed);
            if (i >= m_state.size())
                return false;
            if (!Claim(i))
                continue;
            struct Done {
                std::atomic<int>& state;
                ~Done() { state.store(kMeasured, std::memory_order_release); }
            } done{m_state[i]};
            measure(i);
            return true;
        }
    }

    bool Claim(std::size_t i)
    {
        int free = kFree;
        return m_state[i].compare_exchange_strong(free, kMeasuring, std::memory_order_acq_rel);
    }

    std::vector<std::atomic<int>> m_state;
    std::atomic<std::size_t> m_next{0};
};

void CDrawViewModel::OnDraw(CDC* dc)
{
    dc->SetStretchBltMode(HALFTONE);
    CRect clip;
    dc->GetClipBox(&clip);
    clip.InflateRect(1, 1);
    dc->LPtoDP(&clip);
    clip.NormalizeRect();

    m_nPaintBands = 1;
    if (!PaintInBands(dc, clip)) {
        CDC memory;
        CBitmap bitmap;
        CBitmap* oldBitmap = nullptr;
        const bool buffered = memory.CreateCompatibleDC(dc) &&
                              bitmap.CreateCompatibleBitmap(dc, clip.Width() + 1, clip.Height() + 1);
        if (buffered) {
            oldBitmap = memory.SelectObject(&bitmap);
            OnPrepareDC(&memory);
            const CPoint origin = memory.GetViewportOrg();
            memory.SetViewportOrg(origin.x - clip.left, origin.y - clip.top);
            memory.SetBrushOrg(clip.left % 8, clip.top % 8);
            PaintPages(&memory);
            for (CDC* d : {&memory, dc}) {
                d->SetViewportOrg(0, 0);
                d->SetWindowOrg(0, 0);
                d->SetMapMode(MM_TEXT);
            }
            dc->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, 0, 0, SRCCOPY);
            memory.SelectObject(oldBitmap);
        } else {
            PaintPages(dc);
            dc->SetViewportOrg(0, 0);
            dc->SetWindowOrg(0, 0);
            dc->SetMapMode(MM_TEXT);
        }
    }
    if (m_bShowGuideLines)
        DrawGuideLines(dc);
    DrawNetRect(dc);
}

BOOL CDrawViewModel::MayPaintInBands() const
{
    if (m_bSpread)
        return FALSE;
    // A picture may load or rebuild itself on its first paint, which must not happen off the
    // window's thread. An outline being dragged erases its last position by drawing it again,
    // which a second band would undo.
    const CDrawObjList& objects = m_pDoc->GetObjects();
    POSITION pos = objects.GetHeadPosition();
    while (pos) {
        const CDrawObj* obj = objects.GetNext(pos);
        if (obj->GetPage() == m_nCurrentPage &&
            (!PaintsAlikeInBands(obj, m_nOpacityThirds) || obj->IsDragOutline() || obj->IsEditingContent()))
            return FALSE;
    }
    return TRUE;
}

bool CDrawViewModel::PaintInBands(CDC* dc, const CRect& clip)
{
    const int threads = PaintBandThreadCount();
    int bands = std::min(threads, clip.Height() / kMinBandRows);
    if (bands < 2 || !MayPaintInBands())
        return false;
    // Setting the bands out takes less than waking the threads that paint them.
    WakePaintBandThreads();

    // The page's texts are laid out and measured once, and their glyph images made, on a DC
    // mapped as the first band's: the bands share what was made instead of each doing it again.
    // This thread prepares them, in the page's order, while the other threads first lay the
    // texts out ahead of it, then paint what comes before each; it leaves the bands to
    // them, or the last band would start only once the preparing is over. What the last paint
    // prepared serves as long as the bands found every text in it.
    //
    // A DC of one pixel mapped as the first band's, to lay text out on.
    struct PrepareDC {
        CBitmap pixel;
        CDC dc;
        CBitmap* oldPixel = nullptr;
        bool made = false;
        PrepareDC(const CDrawViewModel& view, CDC* window, const CRect& clip)
        {
            made = dc.CreateCompatibleDC(window) && pixel.CreateCompatibleBitmap(window, 1, 1);
            if (made)
                oldPixel = dc.SelectObject(&pixel);
            view.OnPrepareDC(&dc);
            const CPoint origin = dc.GetViewportOrg();
            dc.SetViewportOrg(origin.x - clip.left, origin.y - clip.top);
        }
        ~PrepareDC()
        {
            if (oldPixel)
                dc.SelectObject(oldPixel);
        }
    };
    PrepareDC prepareDC(*this, dc, clip);
    CDC& prepare = prepareDC.dc;
    const bool canPrepare = prepareDC.made;
    const std::uint64_t textKey = TextScaleKey(prepare, m_nCurrentPage, m_sizeScaled, m_sizePage);
    const bool preparing = CTextPreparation::Worthwhile() && (!m_preparedText || !m_preparedText->Serves(textKey));
    if (preparing && bands == threads && bands > 2)
        --bands;

    // Each band paints its rows of what the single buffer would hold, into a bitmap of its own.
    struct Band {
        CDC dc;
        CBitmap* oldBitmap = nullptr;
        int top = 0;       // the first row of the window it fills, and how many
        int rows = 0;
        int paintTop = 0;  // the window row of its bitmap's first row
        BOOL disc = FALSE;
        bool copied = false;  // into the window, by the band's own thread
    };
    std::vector<std::unique_ptr<Band>> parts;
    m_bandBitmaps.resize(static_cast<std::size_t>(bands));
    for (int b = 0; b < bands; ++b) {
        auto part = std::make_unique<Band>();
        part->top = clip.top + static_cast<int>(std::int64_t{clip.Height()} * b / bands);
        part->rows = clip.top + static_cast<int>(std::int64_t{clip.Height()} * (b + 1) / bands) - part->top;
        // The single buffer's rows run one past the clip's bottom.
        part->paintTop = std::max<int>(clip.top, part->top - kBandOverlapRows);
        const int paintBottom = std::min<int>(clip.bottom + 1, part->top + part->rows + kBandOverlapRows);
        std::unique_ptr<CBitmap>& bitmap = m_bandBitmaps[static_cast<std::size_t>(b)];
        const CSize size(clip.Width() + 1, paintBottom - part->paintTop);
        if (!bitmap || bitmap->GetBitmapDimension() != size) {
            // The band paints every pixel it shows (what it leaves as it was shows nowhere).
            bitmap = std::make_unique<CBitmap>();
            if (!bitmap->CreateUnclearedBitmap(dc, size.cx, size.cy))
                return false;
        }
        if (!part->dc.CreateCompatibleDC(dc))
            return false;
        part->oldBitmap = part->dc.SelectObject(bitmap.get());
        OnPrepareDC(&part->dc);
        const CPoint origin = part->dc.GetViewportOrg();
        part->dc.SetViewportOrg(origin.x - clip.left, origin.y - part->paintTop);
        part->dc.SetBrushOrg(clip.left % 8, clip.top % 8 - (part->paintTop - clip.top));
        parts.push_back(std::move(part));
    }

    ObjectLocks locks;
    std::vector<CRect> bandClips;
    for (const auto& part : parts) {
        CRect box;
        part->dc.GetClipBox(&box);
        bandClips.push_back(box);
    }
    std::vector<CDrawObj*> texts;
    const CDrawObjList& objects = m_pDoc->GetObjects();
    POSITION pos = objects.GetHeadPosition();
    while (pos) {
        CDrawObj* obj = objects.GetNext(pos);
        if (obj->GetPage() != m_nCurrentPage)
            continue;
        const CRect box = LogicalPaintBox(obj);
        int drawnBy = 0;
        for (const CRect& bandClip : bandClips)
            drawnBy += Overlap(box, bandClip) ? 1 : 0;
        if (drawnBy > 1)
            locks.Add(obj);
        if (drawnBy > 0 && typeid(*obj) == typeid(CDrawText))
            texts.push_back(obj);
    }
    locks.Freeze();
    // Only a preparing paint has texts to wait for; the others leave the bands unhindered.
    TextsReady textsReady(preparing ? texts : std::vector<CDrawObj*>());
    TextsMeasured textsMeasured(preparing && canPrepare ? texts.size() : 0);
    std::function<void()> prepareTexts;
    if (!CTextPreparation::Worthwhile()) {
        m_preparedText.reset();
    } else if (preparing) {
        m_preparedText.reset();
        m_preparedText = std::make_unique<CTextPreparation>(textKey);
        prepareTexts = [&] {
            // Whatever happens here, the bands must not wait for ever: a text left unprepared
            // is laid out where it is drawn.
            struct Release {
                CTextPreparation& prepared;
                TextsReady& ready;
                ~Release()
                {
                    prepared.Finish();
                    ready.AllReady();
                }
            } release{*m_preparedText, textsReady};
            if (!canPrepare)
                return;
            const auto prepareText = [&](std::size_t i) {
                texts[i]->Draw(&prepare, &m_sizeScaled, &m_sizePage, &m_ptPageOffset, m_nOpacityThirds, FALSE);
            };
            for (std::size_t i = 0; i < texts.size(); ++i) {
                textsMeasured.ClaimOrAwait(i, prepareText);
                prepareText(i);
                textsReady.Ready(static_cast<int>(i + 1));
            }
        };
    }
    if (!prepareTexts)
        textsReady.AllReady();
    const CTextPreparation* text = m_preparedText.get();
    const CViewSettings settings = CurrentViewSettings();
    // With no trackers to draw over them, each band copies its rows into the window as it ends,
    // where that can be done straight between the bits, rather than this thread copying all of
    // them once every band has ended.
    struct RowCopies {
        CDC* window;
        bool on;
        ~RowCopies()
        {
            if (on)
                window->EndRowCopies();
        }
    } rowCopies{dc, !DrawsTrackers(dc, IsDiscPage()) && dc->BeginRowCopies()};
    RunPaintBands(
        bands,
        [&](int b) {
            if (prepareTexts) {
                std::optional<PrepareDC> measuring;
                CTextLaidOutAheadScope ahead(*m_preparedText);
                textsMeasured.MeasureAhead([&](std::size_t i) {
                    if (!measuring)
                        measuring.emplace(*this, dc, clip);
                    texts[i]->Draw(&measuring->dc, &m_sizeScaled, &m_sizePage, &m_ptPageOffset, m_nOpacityThirds, FALSE);
                });
            }
            // Text on every band at once would otherwise wait on Cairo's glyph locks.
            CLockFreeGlyphsScope lockFreeText;
            CPreparedTextScope preparedText(text);
            Band& part = *parts[static_cast<std::size_t>(b)];
            PagePaint paint{settings, POINT{0, clip.top - part.paintTop}, &locks, prepareTexts ? &textsReady : nullptr};
            part.disc = DrawPageContent(&part.dc, FALSE, paint);
            if (rowCopies.on)
                part.copied = dc->CopyRows(clip.left, part.top, clip.Width(), part.rows, part.dc, 0, part.top - part.paintTop);
        },
        prepareTexts);

    // Trackers last, on the window's thread: their handle pictures are shared by every object.
    for (const auto& part : parts) {
        DrawTrackers(&part->dc, FALSE, part->disc);
        part->dc.SetViewportOrg(0, 0);
        part->dc.SetWindowOrg(0, 0);
        part->dc.SetMapMode(MM_TEXT);
    }
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    dc->SetMapMode(MM_TEXT);
    for (const auto& part : parts) {
        if (!part->copied)
            dc->BitBlt(clip.left, part->top, clip.Width(), part->rows, &part->dc, 0, part->top - part->paintTop, SRCCOPY);
        part->dc.SelectObject(part->oldBitmap);
    }
    m_nPaintBands = bands;
    return true;
}

void CDrawViewModel::PaintPages(CDC* dc)
{
    if (!m_bSpread) {
        DrawPage(dc, FALSE);
        return;
    }
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, kDeskGrey);
    const int current = m_nCurrentPage;
    for (int page = 0, n = m_pDoc->GetPaper().GetPageCount(); page < n; ++page) {
        m_nCurrentPage = page;
        RecalcLayout();
        DrawPage(dc, FALSE);
    }
    m_nCurrentPage = current;
    RecalcLayout();
}

BOOL CDrawViewModel::IsDiscPage() const
{
    const CPapier& paper = m_pDoc->GetPaper();
    const int zone = paper.GetPageZone(m_nCurrentPage);
    return zone >= 0 && zone < kMaxPaperZones && paper.zones[zone].forme == PAPER_ELEMENT_DISC;
}

void CDrawViewModel::DrawDeskAround(CDC* dc, const RECT& page, const RECT& clip)
{
    const auto fill = [dc](const CRect& band) {
        if (band.Width() > 0 && band.Height() > 0)
            dc->FillSolidRect(&band, kDeskGrey);
    };
    if (m_ptPageOffset.x > 0) {
        fill(CRect(clip.left, clip.top, page.left, clip.bottom));
        fill(CRect(page.right, clip.top, clip.right, clip.bottom));
    }
    if (m_ptPageOffset.y > 0) {
        fill(CRect(page.left, page.bottom, page.right, clip.bottom));
        fill(CRect(page.left, clip.top, page.right, page.top));
    }
}

CRect CDrawViewModel::ScaledHoleRect(const RECT& page) const
{
    // The hole is the same on every disc of the sheet: zone 0's.
    SIZE hole{};
    m_pDoc->GetPaper().GetHoleSize(0, &hole);
    if (hole.cx <= 0)
        return CRect();
    const int w = MulDiv(hole.cx, m_sizeScaled.cx, m_sizePage.cx);
    const int h = MulDiv(hole.cy, m_sizeScaled.cy, m_sizePage.cy);
    const int cx = (page.left + page.right) / 2;
    const int cy = (page.top + page.bottom) / 2;
    return CRect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
}

void CDrawViewModel::DrawPage(CDC* dc, BOOL render)
{
    const BOOL disc = DrawPageContent(dc, render, PagePaint{CurrentViewSettings()});
    DrawTrackers(dc, render, disc);
}

BOOL CDrawViewModel::DrawPageContent(CDC* dc, BOOL render, const PagePaint& paint)
{
    dc->SetStretchBltMode(HALFTONE);
    const CRect page(m_ptPageOffset, m_sizeScaled);
    CRect clip;
    dc->GetClipBox(&clip);
    const CViewSettings& settings = paint.settings;
    const BOOL disc = IsDiscPage();

    int saved = 0;
    if (disc) {
        dc->FillSolidRect(&clip, render ? m_pDoc->m_crBackground : kDeskGrey);
        saved = dc->SaveDC();
        dc->BeginPath();
        dc->Ellipse(&page);
        dc->EndPath();
        dc->SelectClipPath(RGN_AND);
        const CRect hole = ScaledHoleRect(page);
        if (!g_bFillDiscHole && hole.Width() > 0) {
            // The hole lies inside the disc, so taking it away is the exclusive-or of the two.
            dc->BeginPath();
            dc->Ellipse(&hole);
            dc->EndPath();
            dc->SelectClipPath(RGN_DIFF);
        }
    } else if (!m_bSpread) {
        DrawDeskAround(dc, page, clip);
    }

    dc->FillSolidRect(&page, m_pDoc->m_crBackground);

    if (!render && settings.grid && !m_bSpread && !m_pPagePicture)
        DrawGrid(dc, page, settings);

    if (!render && settings.drawMargin && m_bPageHasMargins && !m_pPagePicture) {
        RECT m{};
        m_pDoc->GetMargins(&m);
        const CRect r(page.left + MulDiv(m.left, m_sizeScaled.cx, m_sizePage.cx),
                      page.top + MulDiv(m.top, m_sizeScaled.cy, m_sizePage.cy),
                      page.right - MulDiv(m.right, m_sizeScaled.cx, m_sizePage.cx),
                      page.bottom - MulDiv(m.bottom, m_sizeScaled.cy, m_sizePage.cy));
        DottedGreenOutline(dc, r, false);
    }

    dc->SetBrushOrg(paint.objectBrushOrg);

    const CDrawObjList& objects = m_pDoc->GetObjects();
    POSITION pos = objects.GetHeadPosition();
    while (pos) {
        CDrawObj* obj = objects.GetNext(pos);
        if (obj->GetPage() != m_nCurrentPage || !MayPaintInto(obj, clip))
            continue;
        if (paint.texts)
            paint.texts->WaitFor(obj);
        std::unique_lock<std::mutex> hold;
        if (std::mutex* lock = paint.locks ? paint.locks->For(obj) : nullptr)
            hold = std::unique_lock(*lock);
        obj->Draw(dc, &m_sizeScaled, &m_sizePage, &m_ptPageOffset, m_nOpacityThirds, FALSE);
    }

    if (!disc)
        return FALSE;
    const CRect hole = ScaledHoleRect(page);
    if (hole.Width() > 0) {
        DottedGreenOutline(dc, hole, true);
    }
    dc->RestoreDC(saved);
    // Trackers invert what lies under them: drawn once, after the disc's clip has ended, so
    // that a second pass does not wipe out the first inside the disc.
    return TRUE;
}

CRect PaintBounds(const CDrawObj* obj)
{
    CRect r = obj->GetBoundingRect();
    r.NormalizeRect();
    const CDrawEffect* style = obj->GetEffect();
    // In 64 bits: a damaged file's shadow distance or frame width may lie at the ends of the range.
    const std::int64_t room = kPaintSlop + (style ? std::llabs(style->m_nShadowDistance) + std::max(style->m_nFrameWidth, 0) : 0);
    r.InflateRect(SaturateToInt(room), SaturateToInt(room));
    return r;
}

CRect CDrawViewModel::LogicalPaintBox(const CDrawObj* obj) const
{
    const CRect r = PaintBounds(obj);
    auto at = [](LONG offset, int v, int num, int den) { return SaturateToInt(std::int64_t{offset} + MulDiv(v, num, den)); };
    return CRect(at(m_ptPageOffset.x, r.left, m_sizeScaled.cx, m_sizePage.cx),
                 at(m_ptPageOffset.y, r.top, m_sizeScaled.cy, m_sizePage.cy),
                 at(m_ptPageOffset.x, r.right, m_sizeScaled.cx, m_sizePage.cx),
                 at(m_ptPageOffset.y, r.bottom, m_sizeScaled.cy, m_sizePage.cy));
}

BOOL CDrawViewModel::MayPaintInto(const CDrawObj* obj, const RECT& clip) const
{
    // Objects wholly outside the area being repainted are skipped, which keeps the repaint of
    // one moved object or of a zoomed-in corner cheap.
    return Overlap(LogicalPaintBox(obj), clip);
}

BOOL CDrawViewModel::ShowsTracker(const CDrawObj* obj, BOOL pinnedToo) const
{
    return obj->GetPage() == m_nCurrentPage && IsSelected(obj) && (!obj->m_bPinned || pinnedToo);
}

BOOL CDrawViewModel::DrawsTrackers(CDC* dc, BOOL pinnedToo) const
{
    if (!m_bActive || dc->IsPrinting() || m_bSpread)
        return FALSE;
    const CDrawObjList& objects = m_pDoc->GetObjects();
    POSITION pos = objects.GetHeadPosition();
    while (pos)
        if (ShowsTracker(objects.GetNext(pos), pinnedToo))
            return TRUE;
    return FALSE;
}

void CDrawViewModel::DrawTrackers(CDC* dc, BOOL render, BOOL pinnedToo)
{
    if (!m_bActive || dc->IsPrinting() || m_bSpread)
        return;
    const int state = render ? 0 : 1;
    const CDrawObjList& objects = m_pDoc->GetObjects();
    POSITION pos = objects.GetHeadPosition();
    while (pos) {
        CDrawObj* obj = objects.GetNext(pos);
        if (ShowsTracker(obj, pinnedToo))
            obj->DrawTracker(dc, state, &m_sizeScaled, &m_sizePage, &m_ptPageOffset);
    }
}

void CDrawViewModel::DrawGrid(CDC* dc, const RECT& r) { DrawGrid(dc, r, CurrentViewSettings()); }

void CDrawViewModel::DrawGrid(CDC* dc, const RECT& r, const CViewSettings& settings)
{
    const COLORREF oldBk = dc->SetBkColor(m_pDoc->m_crBackground);
    const int step = MulDiv(settings.gridSize, m_sizeScaled.cx, m_sizePage.cx);
    // Lines closer than two pixels would fill the page at a low zoom (and cost a line per
    // pixel): such a grid, or only its minor lines, is left out.
    const double pixelsPerUnit = m_nPixelsPerInchX / 100.0;
    if (step < 2 || step * pixelsPerUnit < 2) {
        dc->SetBkColor(oldBk);
        return;
    }
    const double sub = step / (settings.gridSubDiv + 1.0);
    const bool minorLines = settings.gridSubDiv > 0 && sub * pixelsPerUnit >= 2;
    CPen minor(PS_DOT, 1, kDeskGrey);
    CPen major(PS_SOLID, 1, kDeskGrey);
    CPen* oldPen = dc->SelectObject(&minor);
    if (minorLines) {
        for (int x0 = r.left; x0 < r.right; x0 += step)
            for (double d = sub; d < step - 1; d += sub) {
                const double x = x0 + d;
                if (x >= r.right)
                    break;
                dc->MoveTo(static_cast<int>(x), r.top);
                dc->LineTo(static_cast<int>(x), r.bottom);
            }
        for (int y0 = r.top; y0 < r.bottom; y0 += step)
            for (double d = sub; d < step - 1; d += sub) {
                const double y = y0 + d;
                if (y >= r.bottom)
                    break;
                dc->MoveTo(r.left, static_cast<int>(y));
                dc->LineTo(r.right, static_cast<int>(y));
            }
    }
    dc->SelectObject(&major);
    for (int o = step; o < r.right - r.left; o += step) {
        dc->MoveTo(r.left + o, r.top);
        dc->LineTo(r.left + o, r.bottom);
    }
    for (int o = step; o < r.bottom - r.top; o += step) {
        dc->MoveTo(r.left, r.top + o);
        dc->LineTo(r.right, r.top + o);
    }
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
    dc->SelectObject(oldPen);
    dc->SetBkColor(oldBk);
}

void CDrawViewModel::DrawGuideLines(CDC* dc)
{
    const CSize client = GetClientSize();
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    CPen movable(PS_SOLID, 1, RGB(128, 128, 0));
    CPen fixed(PS_DOT, 1, RGB(0, 0, 255));
    // Movable guides first, inverted; then the paper's marks on top.
    for (const BOOL drawFixed : {FALSE, TRUE}) {
        dc->SelectObject(drawFixed ? &fixed : &movable);
        dc->SetROP2(drawFixed ? R2_COPYPEN : R2_XORPEN);
        for (const CRulerGuide& g : m_guides.vertical.Slots()) {
            if (g.position == 0 || g.fixed != drawFixed)
                continue;
            POINT p{0, TwipsToDoc(g.position)};
            DocToClientPoint(p, FALSE);
            dc->MoveTo(0, p.y);
            dc->LineTo(client.cx, p.y);
        }
        for (const CRulerGuide& g : m_guides.horizontal.Slots()) {
            if (g.position == 0 || g.fixed != drawFixed)
                continue;
            POINT p{TwipsToDoc(g.position), 0};
            DocToClientPoint(p, FALSE);
            dc->MoveTo(p.x, 0);
            dc->LineTo(p.x, client.cy);
        }
    }
    dc->RestoreDC(saved);
}
