// Scrolling a gallery of 5,000 thumbnails: each step moves the page and repaints a screen of
// cells (8 x 5 cells of 120 x 120 pixels) into a window-sized bitmap. Thumbnails are made once,
// on first paint, and kept: the first pass over the gallery is done before timing, so the
// timed paints only draw what is kept. Target: under 8 ms per screen.
#include "imaging/bitmap/dib_bitmap.h"
#include "library/thumb_gallery.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kItems = 5000;
constexpr int kCols = 8, kRows = 5, kCell = 120;

// A picture thumbnail of a photo's proportions, made from pixels once.
class PhotoItem : public CGalleryFileItem {
public:
    explicit PhotoItem(int seed) : m_seed(seed) {}
    BOOL Load() override
    {
        auto bitmap = std::make_unique<CDibBitmap>(m_nCellWidth - 8, (m_nCellHeight - 8) * 3 / 4, 24);
        bitmap->Fill(RGB(40 + m_seed % 200, 90 + m_seed % 150, 160), 255);
        m_pBitmap = std::move(bitmap);
        ++g_loads;
        m_bLoaded = TRUE;
        return TRUE;
    }
    static inline int g_loads = 0;

private:
    int m_seed;
};

void BM_GalleryScrollRepaint(benchmark::State& state)
{
    CThumbGallery gallery(GALLERY_FILE);
    gallery.SetLayout(kCols, kRows, FALSE, TRUE, FALSE, kCols * kCell, kRows * kCell);
    gallery.OnSize(kCols * kCell, kRows * kCell);
    for (int i = 0; i < kItems; ++i)
        gallery.AddItem(std::make_unique<PhotoItem>(i));
    CDibBitmap screen(kCols * kCell, kRows * kCell, 24);
    CDC* dc = screen.GetMemoryDC();
    for (int first = 0; first < kItems; first += gallery.PageSize()) {
        gallery.SetFirstVisible(first);
        gallery.Paint(dc, kCols * kCell, kRows * kCell);
    }
    const int loadsBefore = PhotoItem::g_loads;
    int first = 0;
    for (auto _ : state) {
        first = (first + gallery.LineSize() * 7) % kItems;
        gallery.SetFirstVisible(first);
        gallery.Paint(dc, kCols * kCell, kRows * kCell);
        benchmark::ClobberMemory();
    }
    state.counters["thumbnails_made_while_timed"] = PhotoItem::g_loads - loadsBefore;
    state.counters["items"] = gallery.GetCount();
}
BENCHMARK(BM_GalleryScrollRepaint)->Unit(benchmark::kMillisecond);

} // namespace
