// Text laid down without Cairo's glyph compositing gives every pixel Pango's own drawing gives,
// or is refused and left to Pango.
#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// RandomCases casts a number from 0 to 3 to this type, so a value added here is picked only if the
// count there grows too. The two boxes don't touch, which gives a clip of separate rectangles.
enum class Clip { none, box, twoBoxes, ellipse };

// One drawing of a line of text: its font, where and how it is drawn, and onto what.
struct TextCase {
    std::string text;
    std::string face;
    bool bold = false, italic = false;
    double em = 12;
    int letterSpacing = 0;  // Pango units
    bool underline = false;
    cairo_format_t format = CAIRO_FORMAT_RGB24;
    double scale = 1, scaleY = 1;  // a negative scaleY turns the rows upside down
    double tx = 0, ty = 0;         // the matrix's translation
    double deviceX = 0, deviceY = 0;
    double x = 0, y = 0;  // the current point
    double rgba[4] = {0, 0, 0, 1};
    Clip clip = Clip::none;
    unsigned seed = 0;  // of the background's noise
};

// The caller owns the returned layout and releases it with g_object_unref, as Draw does after
// showing it.
PangoLayout* MakeLayout(const TextCase& c)
{
    PangoLayout* layout = pango_layout_new(gdi_detail::SharedPangoContext());
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, c.face.c_str());
    pango_font_description_set_weight(d, c.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, c.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in device units rather than points, so no font resolution enters: an em
    // of 12 is passed as 12 * 1024 = 12288.
    pango_font_description_set_absolute_size(d, c.em * PANGO_SCALE);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    if (c.letterSpacing || c.underline) {
        // The list takes over each attribute inserted, and the layout takes its own reference to
        // the list, so the list's own reference is the one thing to release here. New attributes
        // span the whole text unless given a range.
        PangoAttrList* attrs = pango_attr_list_new();
        if (c.letterSpacing)
            pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(c.letterSpacing));
        if (c.underline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, c.text.data(), static_cast<int>(c.text.size()));
    return layout;
}

constexpr int kWidth = 300, kHeight = 200;

// The case drawn by Pango, or without the glyph locks where that is not refused (then by
// Pango); the pixels, and whether it was refused.
std::vector<std::uint32_t> Draw(const TextCase& c, bool withoutLocks, bool* refused, double* pointX = nullptr,
                                double* pointY = nullptr)
{
    SurfacePtr surface(cairo_image_surface_create(c.format, kWidth, kHeight), cairo_surface_destroy);
    // The pixels are written behind Cairo's back, so pending drawing is flushed before and the
    // surface is marked dirty after.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // The background depends on the seed and the format alone, so two calls with the same case
    // start from identical pixels and any difference comes from the text.
    std::mt19937 noise(c.seed);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t p = noise();
            if (c.format == CAIRO_FORMAT_ARGB32) {  // premultiplied: no channel above the opacity
                // For example 0x40FF2010 has opacity 0x40, so its 0xFF channel drops to 0x40 and
                // the others stay, giving 0x40402010.
                const std::uint32_t a = p >> 24;
                for (int shift = 0; shift < 24; shift += 8)
                    p = (p & ~(0xFFu << shift)) | std::min((p >> shift) & 0xFF, a) << shift;
            }
            std::memcpy(data + y * stride + x * 4, &p, 4);
        }
    cairo_surface_mark_dirty(surface.get());
    cairo_surface_set_device_offset(surface.get(), c.deviceX, c.deviceY);
    ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    // The clip is set before the matrix, so scale and translation don't touch it. Taking the
    // device offset off again puts the box on pixels 20 to 220 across and 30 to 130 down, whatever
    // the offset.
    if (c.clip == Clip::box || c.clip == Clip::twoBoxes) {
        cairo_rectangle(cr.get(), 20 - c.deviceX, 30 - c.deviceY, 200, 100);
        if (c.clip == Clip::twoBoxes)
            cairo_rectangle(cr.get(), 240 - c.deviceX, 60 - c.deviceY, 50, 130);
        cairo_clip(cr.get());
    } else if (c.clip == Clip::ellipse) {
        // The sweep from 0 to 7 radians is more than a full turn (about 6.28), so the outline
        // closes.
        cairo_arc(cr.get(), 150, 100, 80, 0, 7);
        cairo_clip(cr.get());
    }
    cairo_matrix_t m;
    cairo_matrix_init(&m, c.scale, 0, 0, c.scaleY, c.tx, c.ty);
    cairo_set_matrix(cr.get(), &m);
    cairo_set_source_rgba(cr.get(), c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
    cairo_move_to(cr.get(), c.x, c.y);
    PangoLayout* layout = MakeLayout(c);
    *refused = true;
    // A refusal falls through to Pango on the same context, so it must leave the surface and the
    // current point untouched. Without withoutLocks the call is skipped and refused stays true.
    if (withoutLocks && gdi_detail::ShowLayoutWithoutLocks(cr.get(), layout))
        *refused = false;
    else
        pango_cairo_show_layout(cr.get(), layout);
    g_object_unref(layout);
    double px, py;
    cairo_get_current_point(cr.get(), &px, &py);
    if (pointX && pointY) {
        *pointX = px;
        *pointY = py;
    }
    cairo_surface_flush(surface.get());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            // The top byte of an RGB24 pixel is unused and may hold anything, so it is kept out of
            // the comparison.
            pixels[static_cast<std::size_t>(y) * kWidth + x] = c.format == CAIRO_FORMAT_RGB24 ? p & 0xFFFFFF : p;
        }
    return pixels;
}

// Random lines of text heavy in kerned pairs, ligatures and overhangs (which make Cairo add a
// run's glyphs into a mask first), at many sizes, scales, places, colours and clips.
std::vector<TextCase> RandomCases(int count)
{
    // The picks below use the lengths of these tables as plain numbers, 32, 5 and 7: an entry
    // added without raising its number is never picked, and one removed lets the pick read past
    // the end.
    static const char* const pieces[] = {"A", "V", "T", "W", "Y", "f", "i", "l", "r", "n", "o", "e", ".", ",", "'", "-",
                                         " ", "é", "ß", "g", "j", "y", "M", "7", "(", ")", "/", "_", "fi", "ffl", "—", "«"};
    static const char* const faces[] = {"Sans", "Serif", "Monospace", "DejaVu Sans", "Liberation Serif"};
    static const double scales[] = {1, 1, 0.5, 0.37, 1.37, 2, 4};
    // The fixed seed repeats the same cases on each run. Every pick advances the one generator, so
    // adding or moving a pick changes all the cases after it.
    std::mt19937 rng(20261219);
    auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<TextCase> cases;
    for (int i = 0; i < count; ++i) {
        TextCase c;
        for (int n = 1 + pick(20); n > 0; --n)
            c.text += pieces[pick(32)];
        c.face = faces[pick(5)];
        c.bold = pick(3) == 0;
        c.italic = pick(3) == 0;
        c.em = real(3, 60);
        // Three cases in four have no spacing; the others get -1000 to 1999, from almost one unit
        // tighter to almost two wider at 1024 to the unit.
        c.letterSpacing = pick(4) == 0 ? pick(3000) - 1000 : 0;
        c.underline = pick(20) == 0;
        c.format = pick(2) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
        c.scale = scales[pick(7)];
        c.scaleY = pick(3) == 0 ? -c.scale : c.scale;
        c.tx = real(-50, 150);
        // With the rows upside down, text runs towards smaller y, so the origin is moved down to
        // stay near the bitmap: y 10 with scaleY -1 and ty 150 lands on row 140.
        c.ty = c.scaleY < 0 ? real(100, 250) : real(-30, 150);
        c.deviceX = pick(3) == 0 ? -pick(40) : 0;
        c.deviceY = pick(3) == 0 ? -pick(40) : 0;
        c.x = real(-20, 100);
        c.y = real(-10, 60);
        for (double& v : c.rgba)
            v = real(0, 1);
        // About half the cases are made opaque; the others keep their random opacity.
        if (pick(2))
            c.rgba[3] = 1;
        c.clip = static_cast<Clip>(pick(4));
        c.seed = static_cast<unsigned>(i);
        cases.push_back(c);
    }
    return cases;
}

TEST(GlyphsWithoutLocks, GiveThePixelsPangoGives)
{
    // Emptied first, so that the count checked at the end comes from this test's own drawing.
    gdi_detail::ClearKeptGlyphImages();
    int drawn = 0, boxClipped = 0, refusedInBoxes = 0, mismatches = 0;
    for (const TextCase& c : RandomCases(1500)) {
        bool refusedPango = false, refused = false;
        double pangoX, pangoY, oursX, oursY;
        const std::vector<std::uint32_t> pango = Draw(c, false, &refusedPango, &pangoX, &pangoY);
        const std::vector<std::uint32_t> ours = Draw(c, true, &refused, &oursX, &oursY);
        EXPECT_EQ(pangoX, oursX) << "the current point stays where Pango leaves it";
        EXPECT_EQ(pangoY, oursY);
        // Each mismatch is counted, but only the first five are described.
        if (pango != ours && ++mismatches <= 5)
            ADD_FAILURE() << "'" << c.text << "' " << c.face << " em " << c.em << " scale " << c.scale << ", "
                          << c.scaleY << " clip " << static_cast<int>(c.clip) << (refused ? " (refused)" : "");
        drawn += refused ? 0 : 1;
        // Unclipped cases count here too. A refused case is drawn by Pango and matches trivially,
        // so the limit below keeps the comparison meaningful: of 1000 such cases at most 49 may be
        // refused.
        if (c.clip != Clip::ellipse && !c.underline) {
            ++boxClipped;
            refusedInBoxes += refused ? 1 : 0;
        }
        if (c.clip == Clip::ellipse || c.underline)
            EXPECT_TRUE(refused) << "an ellipse's clip or a line under the text is Cairo's to draw";
    }
    EXPECT_EQ(0, mismatches);
    // Refusals are for what cannot be promised, not the common case.
    EXPECT_LT(refusedInBoxes * 20, boxClipped);
    EXPECT_GT(gdi_detail::KeptGlyphImageCount(), 0u);
}

// Each thread keeps its own glyph images; threads drawing at once give the same pixels. (Threads
// that turn Cairo's glyph cache over are text_threads_test.cpp's.)
TEST(GlyphsWithoutLocks, ThreadsDrawingAtOnceGiveThePixelsPangoGives)
{
    std::vector<TextCase> cases = RandomCases(120);
    // Two faces, three sizes (8, 12 and 16) and one scale make the threads need the same glyphs
    // again and again.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].face = i % 2 ? "Sans" : "Serif";
        cases[i].em = 8 + 4 * static_cast<double>(i % 3);
        cases[i].scale = 1;
        cases[i].scaleY = i % 4 == 0 ? -1 : 1;
        cases[i].ty = cases[i].scaleY < 0 ? 150 : 20;
    }
    std::vector<std::vector<std::uint32_t>> expected;
    // The expected pixels are finished before any thread starts, so the threads only read them.
    for (const TextCase& c : cases) {
        bool refused;
        expected.push_back(Draw(c, false, &refused));
        Draw(c, true, &refused);
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Threads 0 and 2 take the even cases, 1 and 3 the odd ones, the later of each pair
            // starting one case further on, so the same cases are drawn by two threads at about
            // the same time.
            for (std::size_t i = static_cast<std::size_t>(t); i < cases.size(); i += 2) {
                bool refused;
                if (Draw(cases[i], true, &refused) != expected[i])
                    ++mismatches;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0, mismatches.load());
}

TEST(GlyphsWithoutLocks, TheSwitchBelongsToTheThreadAndItsScope)
{
    EXPECT_FALSE(gdi_detail::LockFreeGlyphsOn());
    {
        CLockFreeGlyphsScope on;
        EXPECT_TRUE(gdi_detail::LockFreeGlyphsOn());
        // Starts as true, so that false can only have come from the other thread, which is joined
        // before the value is read.
        bool other = true;
        std::thread([&] { other = gdi_detail::LockFreeGlyphsOn(); }).join();
        EXPECT_FALSE(other);
    }
    EXPECT_FALSE(gdi_detail::LockFreeGlyphsOn());
}

}  // namespace
