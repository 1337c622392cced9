#include "platform/gdi/glyph_compositor.h"

#include "platform/gdi/font_work_lock.h"
#include "platform/gdi/pango_cache.h"

#include <pango/pango-renderer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gdi_detail {
namespace {

thread_local bool t_on = false;

// More kept glyph images than this on one thread and they are all let go (a page uses a few
// hundred).
constexpr std::size_t kMostKeptGlyphs = 8192;
// Room around a glyph's reckoned box when Cairo draws it for keeping: its pixels may reach past
// its metrics by antialiasing.
constexpr int kScratchMargin = 4;
// Glyph positions and boxes this far out are not worth the care (Cairo draws such fonts as paths).
constexpr double kFarthest = 1 << 22;
constexpr double kLargestScale = 4096;

// Cairo's rounding of a glyph's position to whole pixels: to the nearest, halves up.
int RoundHalfUp(double d)
{
    const double whole = std::floor(d);
    return static_cast<int>(whole) + (d - whole >= 0.5 ? 1 : 0);
}

// Cairo's 24.8 fixed point; false where v lies so near a rounding edge that Cairo, working it
// out in another order, might round it the other way.
bool ToFixed(double v, std::int64_t* out)
{
    if (!(std::fabs(v) < kFarthest))
        return false;
    const double scaled = v * 256.0;
    const double fraction = scaled - std::floor(scaled);
    if (std::fabs(fraction - 0.5) < 1e-6)
        return false;
    *out = static_cast<std::int64_t>(std::floor(scaled + 0.5));
    return true;
}

// The coverage Cairo gives a glyph, its place from the glyph's rounded position, and the box
// Cairo reckons from its metrics when it decides whether the glyphs of a run overlap.
struct GlyphImage {
    bool usable = false;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // 24.8, from the glyph's position
};

// One of Pango's fonts at one scale of the target, with what Cairo resolves it to there.
struct KeptFont {
    cairo_scaled_font_t* font = nullptr;      // Pango's, referenced
    cairo_scaled_font_t* resolved = nullptr;  // what a context on an image surface draws with
    double xx = 0, yy = 0;
    double maxScale = 0;
    cairo_matrix_t fontMatrix{};
    std::unordered_map<unsigned long, GlyphImage> glyphs;

    KeptFont() = default;
    KeptFont(const KeptFont&) = delete;
    KeptFont& operator=(const KeptFont&) = delete;
    ~KeptFont()
    {
        if (resolved)
            cairo_scaled_font_destroy(resolved);
        if (font)
            cairo_scaled_font_destroy(font);
    }
};

}  // namespace

// The fonts and images a thread keeps. The prepared ones are read by the bands of a repaint
// while the preparing thread may still add images for later texts: until it is done, additions
// and other threads' lookups take the lock (a plain one, which keeps the preparing thread from
// waiting on a stream of readers). Nothing is taken away while bands paint, and an image is
// whole before it is added, so what a lookup found stays as it was.
struct GlyphKeep {
    mutable std::mutex mutex;
    std::atomic<bool> filling{false};
    std::vector<std::unique_ptr<KeptFont>> fonts;
    std::size_t glyphs = 0;

    // Held by another thread's lookup while the keep may still grow.
    std::unique_lock<std::mutex> Reading() const
    {
        std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
        if (filling.load(std::memory_order_acquire)) lock.lock();
        return lock;
    }
};

namespace {

thread_local GlyphKeep t_ownKeep;
// Made while the thread prepares a repaint's text, for the repaint's bands to share: changed
// only while no band paints.
thread_local GlyphKeep t_preparedKeep;
// Where the thread keeps the glyph images it makes: its own, or the prepared ones.
thread_local GlyphKeep* t_keep = &t_ownKeep;
// The prepared images of the repaint a band of which the thread paints, or null.
thread_local const GlyphKeep* t_sharedKeep = nullptr;

void ClearKeep(GlyphKeep& keep)
{
    // The last reference to a font may go with its kept images.
    FontWorkLock fontWork;
    std::unique_lock removing(keep.mutex);
    keep.fonts.clear();
    keep.glyphs = 0;
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

KeptFont* Lookup(const GlyphKeep& keep, cairo_scaled_font_t* font, double xx, double yy)
{
    for (const auto& kept : keep.fonts)
        if (kept->font == font && kept->xx == xx && kept->yy == yy)
            return kept.get();
    return nullptr;
}

KeptFont* FindFont(cairo_scaled_font_t* font, double xx, double yy)
{
    if (KeptFont* kept = Lookup(*t_keep, font, xx, yy))
        return kept;
    FontWorkLock fontWork;
    auto kept = std::make_unique<KeptFont>();
    kept->font = cairo_scaled_font_reference(font);
    kept->xx = xx;
    kept->yy = yy;
    cairo_scaled_font_get_font_matrix(font, &kept->fontMatrix);
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    cairo_matrix_t ctm;
    cairo_matrix_init(&ctm, xx, 0, 0, yy, 0, 0);
    cairo_set_matrix(cr.get(), &ctm);
    cairo_set_scaled_font(cr.get(), font);
    cairo_scaled_font_t* resolved = cairo_get_scaled_font(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS || cairo_scaled_font_status(resolved) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    kept->resolved = cairo_scaled_font_reference(resolved);
    cairo_matrix_t scale;
    cairo_scaled_font_get_scale_matrix(resolved, &scale);
    kept->maxScale = std::max(std::fabs(scale.xx) + std::fabs(scale.xy), std::fabs(scale.yx) + std::fabs(scale.yy));
    KeptFont* added = kept.get();
    std::unique_lock adding(t_keep->mutex);
    t_keep->fonts.push_back(std::move(kept));
    return added;
}

// A scratch for drawing one glyph into, from Cairo's extents through the kept scale: a margin
// wider than the glyph's box on every side.
struct ScratchBox {
    int width = 0, height = 0;
    int originX = 0, originY = 0;  // where the glyph's position falls in it
};

// The scratch for a glyph, and its box in 24.8 into `image`; false where a side of the box lies
// too far out or too near a rounding edge to be sure of Cairo's.
bool PlaceInScratch(const KeptFont& kept, const cairo_text_extents_t& extents, GlyphImage& image, ScratchBox& box)
{
    const double x[2] = {kept.xx * extents.x_bearing, kept.xx * (extents.x_bearing + extents.width)};
    const double y[2] = {kept.yy * extents.y_bearing, kept.yy * (extents.y_bearing + extents.height)};
    const double minX = std::min(x[0], x[1]), maxX = std::max(x[0], x[1]);
    const double minY = std::min(y[0], y[1]), maxY = std::max(y[0], y[1]);
    if (!ToFixed(minX, &image.x1) || !ToFixed(maxX, &image.x2) || !ToFixed(minY, &image.y1) || !ToFixed(maxY, &image.y2))
        return false;
    box.originX = kScratchMargin - static_cast<int>(std::floor(minX));
    box.originY = kScratchMargin - static_cast<int>(std::floor(minY));
    box.width = static_cast<int>(std::ceil(maxX) - std::floor(minX)) + 2 * kScratchMargin;
    box.height = static_cast<int>(std::ceil(maxY) - std::floor(minY)) + 2 * kScratchMargin;
    return true;
}

// The coverage of the pixels [left, right] x [top, bottom] of a white drawing `columns` wide,
// placed from the glyph's position (x, y) there.
void Crop(GlyphImage& image, const std::vector<std::uint32_t>& white, int columns, int left, int top, int right,
          int bottom, int x, int y)
{
    image.left = left - x;
    image.top = top - y;
    image.width = right - left + 1;
    image.height = bottom - top + 1;
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int row = 0; row < image.height; ++row)
        for (int col = 0; col < image.width; ++col)
            image.coverage[static_cast<std::size_t>(row) * image.width + col] =
                static_cast<std::uint8_t>(white[static_cast<std::size_t>(top + row) * columns + left + col] >> 24);
}

// The glyphs drawn by Cairo through `ctm` in white and in black onto two transparent scratches
// `width` x `height`, their pixels row by row; false where Cairo drew with another font than
// the kept one, or failed. Both drawings are set up first, so that Cairo draws them in one
// short hold of the font work lock.
bool DrawWhiteAndBlack(const KeptFont& kept, const cairo_matrix_t& ctm, const cairo_glyph_t* glyphs, int count,
                       int width, int height, std::vector<std::uint32_t> (&drawn)[2])
{
    std::vector<SurfacePtr> surfaces;
    std::vector<ContextPtr> contexts;
    for (int pass = 0; pass < 2; ++pass) {
        surfaces.emplace_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
        contexts.emplace_back(cairo_create(surfaces.back().get()), cairo_destroy);
        cairo_t* cr = contexts.back().get();
        cairo_set_matrix(cr, &ctm);
        const double shade = pass == 0 ? 1.0 : 0.0;
        cairo_set_source_rgb(cr, shade, shade, shade);
    }
    {
        FontWorkLock fontWork;
        for (const ContextPtr& cr : contexts) {
            cairo_set_scaled_font(cr.get(), kept.font);
            if (cairo_get_scaled_font(cr.get()) != kept.resolved) {
                contexts.clear();  // let go of the font Cairo chose while the lock is held
                return false;
            }
            cairo_show_glyphs(cr.get(), glyphs, count);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        cairo_surface_t* surface = surfaces[static_cast<std::size_t>(pass)].get();
        cairo_surface_flush(surface);
        if (cairo_status(contexts[static_cast<std::size_t>(pass)].get()) != CAIRO_STATUS_SUCCESS)
            return false;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        drawn[pass].resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride), width,
                        drawn[pass].begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return true;
}

// The glyph drawn by Cairo at a whole-pixel position in white and in black onto transparent
// pixels: a plain coverage mask gives its coverage as every channel of the first and as the
// opacity alone of the second; anything else (colour glyphs, subpixel masks) is not kept.
GlyphImage MakeGlyph(const KeptFont& kept, unsigned long index)
{
    GlyphImage image;
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t extents;
    {
        FontWorkLock fontWork;
        cairo_scaled_font_glyph_extents(kept.resolved, &glyph, 1, &extents);
    }
    ScratchBox box;
    if (cairo_scaled_font_status(kept.resolved) != CAIRO_STATUS_SUCCESS || !PlaceInScratch(kept, extents, image, box))
        return image;
    const int originX = box.originX, originY = box.originY, width = box.width, height = box.height;
    cairo_matrix_t ctm;
    cairo_matrix_init(&ctm, kept.xx, 0, 0, kept.yy, originX, originY);
    std::vector<std::uint32_t> drawn[2];
    if (!DrawWhiteAndBlack(kept, ctm, &glyph, 1, width, height, drawn))
        return image;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t white = drawn[0][static_cast<std::size_t>(y) * width + x];
            const std::uint32_t black = drawn[1][static_cast<std::size_t>(y) * width + x];
            const std::uint32_t m = white >> 24;
            if (white != m * 0x01010101u || black != m << 24)
                return image;
            if (m) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right >= 0) {
        // Pixels at the scratch's edge may have been cut off.
        if (left == 0 || top == 0 || right == width - 1 || bottom == height - 1)
            return image;
        Crop(image, drawn[0], width, left, top, right, bottom, originX, originY);
    }
    image.usable = true;
    return image;
}

// Adds a whole image to a font of the thread's keep.
GlyphImage& Keep(KeptFont& kept, unsigned long index, GlyphImage image)
{
    std::unique_lock adding(t_keep->mutex);
    ++t_keep->glyphs;
    return kept.glyphs.emplace(index, std::move(image)).first->second;
}

// The glyphs of a run not kept yet, drawn by Cairo side by side in one go (two calls of Cairo
// for the lot rather than two a glyph, each taking the font's lock, and one hold of the font
// work lock), each in a slot of columns
// wide enough for its box and margins. Pixels reaching a slot's edge (a glyph larger than its
// metrics say, spilling into its neighbour) make every glyph of the lot be made on its own.
void MakeGlyphs(KeptFont& kept, const unsigned long* indices, std::size_t count)
{
    constexpr int kMostColumns = 8192;
    struct Slot {
        unsigned long index;
        GlyphImage image;
        int left = 0, width = 0;  // columns of the scratch
        int x = 0, y = 0;         // the glyph's rounded position there
    };
    std::vector<Slot> slots;
    int columns = 0, rows = 1;
    std::vector<cairo_glyph_t> glyphs;
    std::optional<FontWorkLock> fontWork;  // for Cairo's extents of the lot
    fontWork.emplace();
    for (std::size_t i = 0; i < count; ++i) {
        if (kept.glyphs.count(indices[i]) || std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.index == indices[i]; }))
            continue;
        Slot slot{indices[i], GlyphImage{}};
        cairo_glyph_t glyph{indices[i], 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(kept.resolved, &glyph, 1, &extents);
        ScratchBox box;
        if (cairo_scaled_font_status(kept.resolved) != CAIRO_STATUS_SUCCESS || !PlaceInScratch(kept, extents, slot.image, box)) {
            Keep(kept, indices[i], GlyphImage{});
            continue;
        }
        slot.width = box.width;
        if (columns + slot.width > kMostColumns && !slots.empty())
            break;  // the rest on a later call
        slot.left = columns;
        columns += slot.width;
        rows = std::max(rows, box.height);
        slot.x = slot.left + box.originX;
        slot.y = box.originY;
        slots.push_back(std::move(slot));
    }
    fontWork.reset();
    if (slots.empty())
        return;
    // Whole-pixel positions in the scratch, taken back to user space; where Cairo puts each
    // glyph is worked out again as Cairo does, in case the way back moved it.
    cairo_matrix_t ctm;
    cairo_matrix_init(&ctm, kept.xx, 0, 0, kept.yy, 0, 0);
    cairo_matrix_t aggregate;
    cairo_matrix_init_translate(&aggregate, kept.fontMatrix.x0, kept.fontMatrix.y0);
    cairo_matrix_multiply(&aggregate, &aggregate, &ctm);
    for (Slot& slot : slots) {
        cairo_glyph_t glyph{slot.index, (slot.x - kept.fontMatrix.x0 * kept.xx) / kept.xx, (slot.y - kept.fontMatrix.y0 * kept.yy) / kept.yy};
        glyphs.push_back(glyph);
        double x = glyph.x, y = glyph.y;
        cairo_matrix_transform_point(&aggregate, &x, &y);
        slot.x = RoundHalfUp(x);
        slot.y = RoundHalfUp(y);
    }
    std::vector<std::uint32_t> drawn[2];
    const bool drew = DrawWhiteAndBlack(kept, ctm, glyphs.data(), static_cast<int>(glyphs.size()), columns, rows, drawn);
    bool spilled = !drew;
    for (Slot& slot : slots) {
        if (spilled)
            break;
        int left = columns, top = rows, right = -1, bottom = -1;
        bool plain = true;
        for (int y = 0; y < rows && plain; ++y)
            for (int x = slot.left; x < slot.left + slot.width; ++x) {
                const std::uint32_t white = drawn[0][static_cast<std::size_t>(y) * columns + x];
                const std::uint32_t black = drawn[1][static_cast<std::size_t>(y) * columns + x];
                const std::uint32_t m = white >> 24;
                if (white != m * 0x01010101u || black != m << 24) {
                    plain = false;
                    break;
                }
                if (m) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        if (right >= 0 && (left == slot.left || right == slot.left + slot.width - 1 || top == 0 || bottom == rows - 1)) {
            spilled = true;
            break;
        }
        if (!plain)
            continue;  // kept as unusable below
        GlyphImage& image = slot.image;
        if (right >= 0)
            Crop(image, drawn[0], columns, left, top, right, bottom, slot.x, slot.y);
        image.usable = true;
    }
    for (Slot& slot : slots)
        Keep(kept, slot.index, spilled ? MakeGlyph(kept, slot.index) : std::move(slot.image));
}

const GlyphImage* FindGlyph(KeptFont& kept, unsigned long index)
{
    const auto found = kept.glyphs.find(index);
    const GlyphImage& image = found != kept.glyphs.end() ? found->second : Keep(kept, index, MakeGlyph(kept, index));
    return image.usable ? &image : nullptr;
}

// What Pango's Cairo renderer would hand to cairo_show_glyphs, run by run, in user space.
struct CollectedRun {
    PangoFont* font;
    std::size_t first, count;
};
struct Collected {
    double x0 = 0, y0 = 0;  // the current point
    std::vector<CollectedRun> runs;
    std::vector<cairo_glyph_t> glyphs;
    bool refused = false;
};

struct CollectingRenderer {
    PangoRenderer parent;
    Collected* out;
};
struct CollectingRendererClass {
    PangoRendererClass parent;
};

Collected& Out(PangoRenderer* renderer) { return *reinterpret_cast<CollectingRenderer*>(renderer)->out; }

// The positions as Pango's Cairo renderer works them out, in the same order of operations.
void CollectGlyphs(PangoRenderer* renderer, PangoFont* font, PangoGlyphString* glyphs, int x, int y)
{
    Collected& out = Out(renderer);
    if (pango_renderer_get_color(renderer, PANGO_RENDER_PART_FOREGROUND) ||
        pango_renderer_get_alpha(renderer, PANGO_RENDER_PART_FOREGROUND)) {
        out.refused = true;
        return;
    }
    const double baseX = out.x0 + static_cast<double>(x) / PANGO_SCALE;
    const double baseY = out.y0 + static_cast<double>(y) / PANGO_SCALE;
    CollectedRun run{font, out.glyphs.size(), 0};
    int position = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& gi = glyphs->glyphs[i];
        if (gi.glyph != PANGO_GLYPH_EMPTY) {
            if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                out.refused = true;  // drawn as a box of hex digits
                return;
            }
            const double cx = baseX + static_cast<double>(position + gi.geometry.x_offset) / PANGO_SCALE;
            const double cy = gi.geometry.y_offset == 0 ? baseY : baseY + static_cast<double>(gi.geometry.y_offset) / PANGO_SCALE;
            out.glyphs.push_back(cairo_glyph_t{gi.glyph, cx, cy});
        }
        position += gi.geometry.width;
    }
    run.count = out.glyphs.size() - run.first;
    out.runs.push_back(run);
}

// Lines, boxes and shapes are drawn otherwise than glyphs: such layouts are left to Pango.
void RefuseRectangle(PangoRenderer* renderer, PangoRenderPart, int, int, int, int) { Out(renderer).refused = true; }
void RefuseErrorUnderline(PangoRenderer* renderer, int, int, int, int) { Out(renderer).refused = true; }
void RefuseShape(PangoRenderer* renderer, PangoAttrShape*, int, int) { Out(renderer).refused = true; }
void RefuseTrapezoid(PangoRenderer* renderer, PangoRenderPart, double, double, double, double, double, double)
{
    Out(renderer).refused = true;
}

void InitRendererClass(gpointer klass, gpointer)
{
    PangoRendererClass* renderer = PANGO_RENDERER_CLASS(klass);
    renderer->draw_glyphs = CollectGlyphs;
    renderer->draw_rectangle = RefuseRectangle;
    renderer->draw_error_underline = RefuseErrorUnderline;
    renderer->draw_shape = RefuseShape;
    renderer->draw_trapezoid = RefuseTrapezoid;
}

GType CollectingRendererType()
{
    static const GType type = g_type_register_static_simple(
        PANGO_TYPE_RENDERER, "TessGlyphCollector", sizeof(CollectingRendererClass), InitRendererClass,
        sizeof(CollectingRenderer), nullptr, static_cast<GTypeFlags>(0));
    return type;
}

struct RendererRef {
    PangoRenderer* renderer = nullptr;
    ~RendererRef()
    {
        if (renderer)
            g_object_unref(renderer);
    }
};
thread_local RendererRef t_renderer;

PangoRenderer* Collector()
{
    if (!t_renderer.renderer)
        t_renderer.renderer = PANGO_RENDERER(g_object_new(CollectingRendererType(), nullptr));
    return t_renderer.renderer;
}

// Pixman's arithmetic for a solid colour through coverage onto a pixel (operator OVER), two
// channels at a time as its C code does: each channel multiplied with rounding, the sum
// saturated.
inline std::uint32_t MulChannels(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t rb = (x & 0x00FF00FF) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ag = ((x >> 8) & 0x00FF00FF) * a + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

inline std::uint32_t AddSaturated(std::uint32_t x, std::uint32_t y)
{
    std::uint32_t rb = (x & 0x00FF00FF) + (y & 0x00FF00FF);
    rb = (rb | (0x10000100 - ((rb >> 8) & 0x00FF00FF))) & 0x00FF00FF;
    std::uint32_t ag = ((x >> 8) & 0x00FF00FF) + ((y >> 8) & 0x00FF00FF);
    ag = (ag | (0x10000100 - ((ag >> 8) & 0x00FF00FF))) & 0x00FF00FF;
    return rb | ag << 8;
}

// The colour through each coverage value, and what is left of the pixel under it.
struct Ink {
    std::uint32_t in[256];
    std::uint32_t keep[256];

    explicit Ink(std::uint32_t colour)
    {
        for (std::uint32_t m = 0; m < 256; ++m) {
            in[m] = m == 0xFF ? colour : MulChannels(colour, m);
            keep[m] = 0xFF - (in[m] >> 24);
        }
    }
    std::uint32_t Over(std::uint32_t m, std::uint32_t dest) const { return AddSaturated(MulChannels(dest, keep[m]), in[m]); }
};

// Cairo's premultiplied colour, through its 16-bit channels to pixman's 8-bit solid colour.
std::uint32_t SolidColour(double r, double g, double b, double a)
{
    auto channel = [](double v) { return static_cast<std::uint32_t>(static_cast<std::uint16_t>(v * 65535.0 + 0.5)) >> 8; };
    return channel(a) << 24 | channel(r * a) << 16 | channel(g * a) << 8 | channel(b * a);
}

struct Box {
    int x1, y1, x2, y2;
};

Box Intersect(const Box& a, const Box& b)
{
    return Box{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}
bool Empty(const Box& b) { return b.x1 >= b.x2 || b.y1 >= b.y2; }

// The clip in the target's pixels, as rectangles: false where it is not (an ellipse, a path).
// Intersected with the target's bounds first, which keeps the clip a set of rectangles where it
// was one and gives "no clip" as the target's bounds.
bool ClipBoxes(cairo_t* cr, double offsetX, double offsetY, int width, int height, std::vector<Box>& boxes)
{
    // The clip takes the path: the caller's is put back after.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -offsetX, -offsetY, width, height);
    cairo_clip(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    if (path->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(cr, path);
    cairo_path_destroy(path);
    const bool ok = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; ok && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        const Box box{static_cast<int>(std::lround(r.x + offsetX)), static_cast<int>(std::lround(r.y + offsetY)),
                      static_cast<int>(std::lround(r.x + offsetX + r.width)),
                      static_cast<int>(std::lround(r.y + offsetY + r.height))};
        if (!Empty(box))
            boxes.push_back(Intersect(box, Box{0, 0, width, height}));
    }
    cairo_rectangle_list_destroy(list);
    return ok;
}

// Cairo's test of whether a run's glyphs overlap, on their metric boxes placed at whole-pixel
// positions (image surfaces round glyph positions): each box against the box of all before it.
bool MetricBoxesOverlap(const std::vector<cairo_glyph_t>& glyphs, const std::vector<const GlyphImage*>& images)
{
    std::int64_t bx1 = INT_MAX, by1 = INT_MAX, bx2 = INT_MIN, by2 = INT_MIN;
    bool overlap = false;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::int64_t x = std::int64_t{RoundHalfUp(glyphs[i].x)} * 256;
        const std::int64_t y = std::int64_t{RoundHalfUp(glyphs[i].y)} * 256;
        const GlyphImage& g = *images[i];
        const std::int64_t x1 = x + g.x1, x2 = x + g.x2, y1 = y + g.y1, y2 = y + g.y2;
        if (!overlap && x1 != x2 && y1 != y2)
            overlap = x2 > bx1 && x1 < bx2 && y2 > by1 && y1 < by2;
        bx1 = std::min(bx1, x1);
        bx2 = std::max(bx2, x2);
        by1 = std::min(by1, y1);
        by2 = std::max(by2, y2);
    }
    return overlap;
}

// One run ready to lay down: the glyphs' rounded positions and images, and whether Cairo would
// first add their coverage into one mask (glyphs that overlap) or lay them one by one.
struct PlacedRun {
    std::size_t first, count;
    bool throughMask;
};
struct Placed {
    int x, y;
    const GlyphImage* image;
};

void LayGlyph(unsigned char* data, int stride, const std::vector<Box>& clip, const Ink& ink, int x, int y,
              int width, int height, const std::uint8_t* coverage)
{
    const Box box{x, y, x + width, y + height};
    for (const Box& c : clip) {
        const Box part = Intersect(box, c);
        if (Empty(part))
            continue;
        for (int row = part.y1; row < part.y2; ++row) {
            auto* dest = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
            const std::uint8_t* m = coverage + static_cast<std::ptrdiff_t>(row - y) * width - x;
            for (int col = part.x1; col < part.x2; ++col)
                if (m[col])
                    dest[col] = ink.Over(m[col], dest[col]);
        }
    }
}

void LayRun(unsigned char* data, int stride, const std::vector<Box>& clip, const Ink& ink,
            const Placed* placed, std::size_t count, bool throughMask)
{
    if (!throughMask) {
        for (std::size_t i = 0; i < count; ++i) {
            const GlyphImage& g = *placed[i].image;
            if (g.width > 0)
                LayGlyph(data, stride, clip, ink, placed[i].x + g.left, placed[i].y + g.top, g.width, g.height,
                         g.coverage.data());
        }
        return;
    }
    Box all{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = 0; i < count; ++i) {
        const GlyphImage& g = *placed[i].image;
        if (g.width == 0)
            continue;
        all = Box{std::min(all.x1, placed[i].x + g.left), std::min(all.y1, placed[i].y + g.top),
                  std::max(all.x2, placed[i].x + g.left + g.width), std::max(all.y2, placed[i].y + g.top + g.height)};
    }
    if (Empty(all))
        return;
    thread_local std::vector<std::uint8_t> mask;
    const int width = all.x2 - all.x1, height = all.y2 - all.y1;
    mask.assign(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const GlyphImage& g = *placed[i].image;
        const int gx = placed[i].x + g.left - all.x1, gy = placed[i].y + g.top - all.y1;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                std::uint8_t& m = mask[static_cast<std::size_t>(gy + row) * width + gx + col];
                m = static_cast<std::uint8_t>(std::min(0xFF, m + g.coverage[static_cast<std::size_t>(row) * g.width + col]));
            }
    }
    LayGlyph(data, stride, clip, ink, all.x1, all.y1, width, height, mask.data());
}

bool IsIdentity(const cairo_matrix_t& m)
{
    return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
}
bool IsTranslation(const cairo_matrix_t& m) { return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1; }

// The glyphs of the layout as Pango's Cairo renderer would hand them to Cairo, placed from the
// collected current point; false where they cannot be drawn here. Laying the layout out and
// measuring its lines looks glyphs up in Cairo; the layout keeps what it found, so that walking
// its runs needs Cairo only where a run must be measured again: where attributes draw lines
// along it.
bool CollectLayout(PangoLayout* layout, bool measured, Collected& collected)
{
    std::optional<FontWorkLock> fontWork;
    if (!measured || pango_layout_get_attributes(layout))
        fontWork.emplace();
    if (!measured) {
        PangoRectangle logical;  // asked for: Pango measures nothing for a call that wants nothing
        pango_layout_get_extents(layout, nullptr, &logical);
    }
    if (!pango_layout_get_attributes(layout))
        fontWork.reset();
    PangoRenderer* renderer = Collector();
    reinterpret_cast<CollectingRenderer*>(renderer)->out = &collected;
    pango_renderer_draw_layout(renderer, layout, 0, 0);
    reinterpret_cast<CollectingRenderer*>(renderer)->out = nullptr;
    return !collected.refused;
}

// A glyph's image among the shared ones (usable or not), or null where they lack it.
const GlyphImage* SharedGlyph(const KeptFont* shared, unsigned long index)
{
    if (!shared)
        return nullptr;
    const auto found = shared->glyphs.find(index);
    return found == shared->glyphs.end() ? nullptr : &found->second;
}

// Makes the images of `indices` the font lacks, a run at a time.
void MakeMissing(KeptFont& kept, const std::vector<unsigned long>& missing)
{
    for (std::size_t made = 0; made < missing.size();) {
        const std::size_t before = t_keep->glyphs;
        MakeGlyphs(kept, missing.data() + made, missing.size() - made);
        made = std::max(made + 1, made + (t_keep->glyphs - before));
    }
}

}  // namespace

bool LockFreeGlyphsOn() { return t_on; }
void SetLockFreeGlyphs(bool on) { t_on = on; }

std::size_t KeptGlyphImageCount() { return t_ownKeep.glyphs; }

void ClearKeptGlyphImages()
{
    ForgetPreparedText();
    ClearKeep(t_ownKeep);
    ClearKeep(t_preparedKeep);
}

bool ShowLayoutWithoutLocks(cairo_t* cr, PangoLayout* layout, bool measured)
{
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    double r, g, b, a;
    cairo_pattern_t* source = cairo_get_source(cr);
    if (cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SOLID ||
        cairo_pattern_get_rgba(source, &r, &g, &b, &a) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return false;
    double scaleX, scaleY, offsetX, offsetY;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    if (scaleX != 1 || scaleY != 1 || offsetX != std::floor(offsetX) || offsetY != std::floor(offsetY))
        return false;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (ctm.xy != 0 || ctm.yx != 0 || ctm.xx == 0 || ctm.yy == 0)
        return false;
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    thread_local Collected collected;
    collected = Collected{};
    const bool hadPoint = cairo_has_current_point(cr);
    cairo_get_current_point(cr, &collected.x0, &collected.y0);
    thread_local std::vector<Box> clip;
    clip.clear();
    if (!ClipBoxes(cr, offsetX, offsetY, width, height, clip))
        return false;

    if (!CollectLayout(layout, measured || SharedLayoutOf(layout), collected))
        return false;

    // What cairo_show_glyphs keeps of each run, where, and how it lays it down.
    Box extents{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Box& c : clip)
        extents = Box{std::min(extents.x1, c.x1), std::min(extents.y1, c.y1), std::max(extents.x2, c.x2), std::max(extents.y2, c.y2)};
    if (t_ownKeep.glyphs > kMostKeptGlyphs)
        ClearKeep(t_ownKeep);
    cairo_matrix_t device;
    cairo_matrix_init_translate(&device, offsetX, offsetY);
    thread_local std::vector<Placed> placed;
    thread_local std::vector<PlacedRun> runs;
    thread_local std::vector<cairo_glyph_t> kept;
    thread_local std::vector<const GlyphImage*> images;
    placed.clear();
    runs.clear();
    for (const CollectedRun& run : collected.runs) {
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.font));
        if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
            return false;
        // The images prepared for the repaint first, then the thread's own.
        const KeptFont* shared = nullptr;
        if (t_sharedKeep) {
            const auto reading = t_sharedKeep->Reading();
            shared = Lookup(*t_sharedKeep, font, ctm.xx, ctm.yy);
        }
        KeptFont* own = shared ? nullptr : FindFont(font, ctm.xx, ctm.yy);
        const KeptFont* fontKept = shared ? shared : own;
        if (!fontKept || fontKept->maxScale > kLargestScale)
            return false;
        const cairo_matrix_t& fm = fontKept->fontMatrix;
        if (fm.xy != 0 || fm.yx != 0)
            return false;
        // To the target's pixels as Cairo takes them there, dropping what lies ten ems outside.
        const double reach = 10 * fontKept->maxScale;
        kept.clear();
        images.clear();
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            cairo_glyph_t glyph = collected.glyphs[i];
            if (IsIdentity(ctm) && IsIdentity(device) && fm.x0 == 0 && fm.y0 == 0) {
            } else if (IsTranslation(ctm) && IsTranslation(device)) {
                const double tx = fm.x0 + ctm.x0 + device.x0;
                const double ty = fm.y0 + ctm.y0 + device.y0;
                glyph.x += tx;
                glyph.y += ty;
            } else {
                cairo_matrix_t aggregate;
                cairo_matrix_init_translate(&aggregate, fm.x0, fm.y0);
                cairo_matrix_multiply(&aggregate, &aggregate, &ctm);
                cairo_matrix_multiply(&aggregate, &aggregate, &device);
                cairo_matrix_transform_point(&aggregate, &glyph.x, &glyph.y);
            }
            if (!(extents.x1 - reach <= glyph.x && glyph.x <= extents.x2 + reach && extents.y1 - reach <= glyph.y &&
                  glyph.y <= extents.y2 + reach))
                continue;
            if (!(std::fabs(glyph.x) < kFarthest && std::fabs(glyph.y) < kFarthest))
                return false;
            kept.push_back(glyph);
        }
        if (kept.empty())
            continue;
        if (shared) {
            const auto reading = t_sharedKeep->Reading();
            for (const cairo_glyph_t& glyph : kept)
                images.push_back(SharedGlyph(shared, glyph.index));
        } else {
            images.assign(kept.size(), nullptr);
        }
        thread_local std::vector<unsigned long> missing;
        missing.clear();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (images[i])
                continue;
            if (!own && !(own = FindFont(font, ctm.xx, ctm.yy)))
                return false;
            if (!own->glyphs.count(kept[i].index))
                missing.push_back(kept[i].index);
        }
        if (own && !missing.empty()) {
            if (t_sharedKeep)
                NoteUnpreparedText();
            MakeMissing(*own, missing);
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const GlyphImage*& image = images[i];
            if (image ? !image->usable : !(image = FindGlyph(*own, kept[i].index)))
                return false;
        }
        const bool throughMask = kept.size() > 1 && MetricBoxesOverlap(kept, images);
        runs.push_back(PlacedRun{placed.size(), kept.size(), throughMask});
        for (std::size_t i = 0; i < kept.size(); ++i)
            placed.push_back(Placed{RoundHalfUp(kept[i].x), RoundHalfUp(kept[i].y), images[i]});
    }

    if (!runs.empty() && !clip.empty() && !Empty(Intersect(extents, Box{0, 0, width, height}))) {
        cairo_surface_flush(target);
        unsigned char* data = cairo_image_surface_get_data(target);
        const int stride = cairo_image_surface_get_stride(target);
        thread_local std::unique_ptr<Ink> ink;
        const std::uint32_t colour = SolidColour(r, g, b, a);
        if (!ink || ink->in[0xFF] != colour)
            ink = std::make_unique<Ink>(colour);
        for (const PlacedRun& run : runs)
            LayRun(data, stride, clip, *ink, placed.data() + run.first, run.count, run.throughMask);
        cairo_surface_mark_dirty(target);
    }
    // Pango leaves the current point where it found it.
    if (hadPoint)
        cairo_move_to(cr, collected.x0, collected.y0);
    else
        cairo_new_sub_path(cr);
    return true;
}

void PrepareGlyphImages(cairo_t* cr, PangoLayout* layout)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || ctm.xy != 0 || ctm.yx != 0 || ctm.xx == 0 || ctm.yy == 0)
        return;
    Collected collected;
    if (!CollectLayout(layout, true, collected))  // measured when it was prepared
        return;
    struct Into {
        GlyphKeep* was = std::exchange(t_keep, &t_preparedKeep);
        ~Into() { t_keep = was; }
    } into;
    std::vector<unsigned long> missing;
    for (const CollectedRun& run : collected.runs) {
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.font));
        if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
            continue;
        KeptFont* kept = FindFont(font, ctm.xx, ctm.yy);
        if (!kept || kept->maxScale > kLargestScale)
            continue;
        missing.clear();
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            const unsigned long index = collected.glyphs[i].index;
            if (!kept->glyphs.count(index) && std::find(missing.begin(), missing.end(), index) == missing.end())
                missing.push_back(index);
        }
        MakeMissing(*kept, missing);
    }
}

const GlyphKeep* PreparedGlyphImages()
{
    // Emptied only here, as a preparation begins: from then on the bands of its repaint may be
    // reading what it adds.
    if (t_preparedKeep.glyphs > kMostKeptGlyphs)
        ClearKeep(t_preparedKeep);
    t_preparedKeep.filling.store(true, std::memory_order_release);
    return &t_preparedKeep;
}

void PreparedGlyphImagesMade() { t_preparedKeep.filling.store(false, std::memory_order_release); }

const GlyphKeep* ShareGlyphImages(const GlyphKeep* images) { return std::exchange(t_sharedKeep, images); }

}  // namespace gdi_detail
