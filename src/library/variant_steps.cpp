/*
 * Changes a picture in memory by a text list of steps such as "flip:1#hsl:30,0,0", each step
 * working on the result of the one before. RunVariantSteps cuts the list up, and RunStep picks the
 * function by name and has most parameters read and range-checked by Numbers. The pixels are
 * packed R, G, B bytes with the top row first; DecodeRgbPixels and EncodeRgbPixelsJpeg turn them
 * from and into the kit's bottom-up B, G, R bitmaps. Nothing is kept between calls, and textures
 * come from the caller's lookup.
 */
#include "library/variant_steps.h"

#include "library/db_dialect.h"
#include "platform/kit/kit_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Rounds first, then limits: 254.6 becomes 255, and 260 becomes 255 where a bare cast would wrap
// to 4.
BYTE Clamp(double v) { return static_cast<BYTE>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)); }
BYTE ClampInt(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }

bool SameName(const std::string& a, const char* b) { return CompareNoCase1252(a, b) == 0; }

// The bits of n are separate: 1 swaps top and bottom, 2 left and right, 3 does both, which is a
// half turn. Each loop stops at the half, since going on would swap everything back; an odd middle
// row or column stays.
void Flip(RgbPixels& p, int n)
{
    if (n & 1)
        for (int y = 0; y < p.height / 2; ++y)
            std::swap_ranges(p.At(0, y), p.At(0, y) + 3 * p.width, p.At(0, p.height - 1 - y));
    if (n & 2)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width / 2; ++x)
                std::swap_ranges(p.At(x, y), p.At(x, y) + 3, p.At(p.width - 1 - x, y));
}

// Works in HSV whatever its name says: dh in degrees, ds on a scale of 0 to 1, dv on 0 to 255.
// Pure red with dh = 120 has h = 120 and comes out pure green.
void Hsl(RgbPixels& p, double dh, double ds, double dv)
{
    for (size_t i = 0; i + 2 < p.bytes.size(); i += 3) {
        double h, s, v;
        RgbToHsv(p.bytes[i], p.bytes[i + 1], p.bytes[i + 2], h, s, v);
        h += dh;
        if (h >= 360)
            h -= 360;
        s = std::min(s + ds, 1.0);
        v = std::min(v + dv, 255.0);
        int r, g, b;
        HsvToRgb(h, s, v, r, g, b);
        // Saturation and value have only an upper limit above, so a negative change can give
        // results below 0: a grey of 100 with dv = -150 comes back as -50 and is stored as 0.
        p.bytes[i] = ClampInt(r);
        p.bytes[i + 1] = ClampInt(g);
        p.bytes[i + 2] = ClampInt(b);
    }
}

// The rows have no padding, so i % 3 is the channel. Sums stop at the ends, so steps do not undo
// each other: 250 + 10 gives 255, and 10 less then gives 245.
void AddRgb(RgbPixels& p, int dr, int dg, int db)
{
    const int d[3] = {dr, dg, db};
    for (size_t i = 0; i < p.bytes.size(); ++i)
        p.bytes[i] = ClampInt(p.bytes[i] + d[i % 3]);
}

// 1 swaps red and green, 2 red and blue, 3 green and blue. Another number leaves the picture as it
// is, and the step still counts as done.
void Swap(RgbPixels& p, int n)
{
    int a, b;
    switch (n) {
    case 1: a = 0; b = 1; break;
    case 2: a = 0; b = 2; break;
    case 3: a = 1; b = 2; break;
    default: return;
    }
    for (size_t i = 0; i + 2 < p.bytes.size(); i += 3)
        std::swap(p.bytes[i + a], p.bytes[i + b]);
}

void Overlay(RgbPixels& p, const RgbPixels& t, double opacity)
{
    // Also keeps the remainders below from dividing by zero.
    if (t.width <= 0 || t.height <= 0)
        return;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            BYTE* d = p.At(x, y);
            // The texture repeats from the top left: with a width of 128, column 130 takes texture
            // column 2. At opacity 0.3, 200 under 100 becomes 170.
            const BYTE* s = t.At(x % t.width, y % t.height);
            for (int c = 0; c < 3; ++c)
                d[c] = Clamp(d[c] * (1 - opacity) + s[c] * opacity);
        }
}

// A box blur of the given radius, rows then columns, each pixel the mean of the pixels within
// the radius that lie in the picture. Running sums keep the cost to a few additions a pixel
// whatever the radius; a radius past the picture's size means the same as its size.
RgbPixels Blurred(const RgbPixels& p, int radius)
{
    RgbPixels out = p;
    if (radius <= 0 || p.width == 0 || p.height == 0)
        return out;
    // Also keeps x + radius below from overflowing for a huge radius.
    radius = std::min(radius, std::max(p.width, p.height));
    RgbPixels rows = p;
    // One line of `count` pixels `step` bytes apart, from `in` into `to`.
    auto line = [radius](const BYTE* in, BYTE* to, int count, std::ptrdiff_t step) {
        for (int c = 0; c < 3; ++c) {
            long sum = 0;
            int lo = 0, hi = -1;   // the pixels summed: lo to hi
            for (int x = 0; x < count; ++x) {
                // The window moves on with x and the sum follows it. With radius 1 the values 10,
                // 20, 60 give 15, 30, 40: the ends are means of two pixels, not three. The window
                // holds x itself, so the divisor is at least 1.
                const int wantLo = std::max(0, x - radius), wantHi = std::min(count - 1, x + radius);
                while (hi < wantHi)
                    sum += in[++hi * step + c];
                while (lo < wantLo)
                    sum -= in[lo++ * step + c];
                to[x * step + c] = static_cast<BYTE>(sum / (hi - lo + 1));
            }
        }
    };
    // The line is read again behind the place being written, when pixels leave the sum. Source and
    // target must therefore be different buffers, which is why the rows go from p to rows and the
    // columns from rows to out.
    for (int y = 0; y < p.height; ++y)
        line(p.At(0, y), rows.At(0, y), p.width, 3);
    for (int x = 0; x < p.width; ++x)
        line(rows.At(x, 0), out.At(x, 0), p.height, static_cast<std::ptrdiff_t>(3) * p.width);
    return out;
}

// The amount is a strength in tenths: the difference from a one-pixel blur, amount/10 times.
void Sharpen(RgbPixels& p, int amount)
{
    // Taken before the loop, which overwrites p. With amount 10, a pixel of 100 whose blur is 90
    // becomes 110; flat areas do not change, and neither does anything for a negative amount.
    const RgbPixels soft = Blurred(p, 1);
    const double k = std::max(0, amount) / 10.0;
    for (size_t i = 0; i < p.bytes.size(); ++i)
        p.bytes[i] = Clamp(p.bytes[i] + k * (p.bytes[i] - soft.bytes[i]));
}

// Brightness and contrast in -100..100: the contrast turns around the middle grey.
void BrightnessContrast(RgbPixels& p, double brightness, double contrast)
{
    // Contrast -100 gives gain 0, one flat tone; 0 gives 1; 100 gives 2. With contrast 50 and
    // brightness 10, a byte of 100 becomes -27.5 * 1.5 + 127.5 + 25.5 = 111.75, stored as 112.
    const double gain = (100.0 + std::clamp(contrast, -100.0, 100.0)) / 100.0;
    const double shift = std::clamp(brightness, -100.0, 100.0) * 2.55;
    for (BYTE& b : p.bytes)
        b = Clamp((b - 127.5) * gain + 127.5 + shift);
}

void Grayscale(RgbPixels& p)
{
    for (size_t i = 0; i + 2 < p.bytes.size(); i += 3) {
        // The weights add up to 1, so white stays 255 and greys keep their value; pure red becomes
        // 76.
        const BYTE grey = Clamp(0.299 * p.bytes[i] + 0.587 * p.bytes[i + 1] + 0.114 * p.bytes[i + 2]);
        p.bytes[i] = p.bytes[i + 1] = p.bytes[i + 2] = grey;
    }
}

// Reads up to three numbers and needs `wanted` of them; those not read are 0. out must have room
// for three and is filled even when the result is false. An empty text makes sscanf return EOF,
// which is below any count wanted here.
bool Numbers(const std::string& text, const char* format, int wanted, double* out)
{
    double v[3] = {0, 0, 0};
    const int read = std::sscanf(text.c_str(), format, &v[0], &v[1], &v[2]);
    std::copy(v, v + 3, out);
    // The steps come from a database file: a value no step could mean (nan, inf, 1e300) is
    // refused rather than turned into an integer it does not fit.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e6)
            return false;
    return read >= wanted;
}

// One step; false for an unknown name or parameters that do not read.
bool RunStep(const std::string& name, const std::string& params, RgbPixels& p, const TextureLookup& textures)
{
    double v[3];
    if (SameName(name, "flip")) {
        if (!Numbers(params, "%lf", 1, v))
            return false;
        // The cast drops the fraction: "flip:1.9" acts as 1.
        Flip(p, static_cast<int>(v[0]));
    } else if (SameName(name, "hsl")) {
        if (!Numbers(params, "%lf,%lf,%lf", 3, v))
            return false;
        Hsl(p, v[0], v[1], v[2]);
    } else if (SameName(name, "rgb")) {
        if (!Numbers(params, "%lf,%lf,%lf", 3, v))
            return false;
        AddRgb(p, static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]));
    } else if (SameName(name, "swap")) {
        if (!Numbers(params, "%lf", 1, v))
            return false;
        Swap(p, static_cast<int>(v[0]));
    } else if (SameName(name, "merge")) {
        // "merge:bois,30" asks the lookup for "bois" and lays it at 0.3.
        const size_t comma = params.find(',');
        RgbPixels texture;
        // Without an opacity nothing is laid; a missing texture changes nothing.
        if (comma != std::string::npos && textures && textures(params.substr(0, comma), texture))
            Overlay(p, texture, std::atoi(params.c_str() + comma + 1) / 100.0);
    } else if (SameName(name, "blur")) {
        if (!Numbers(params, "%lf", 1, v))
            return false;
        p = Blurred(p, static_cast<int>(v[0]));
    } else if (SameName(name, "sharpen")) {
        if (!Numbers(params, "%lf", 1, v))
            return false;
        Sharpen(p, static_cast<int>(v[0]));
    } else if (SameName(name, "brightness")) {
        if (!Numbers(params, "%lf,%lf", 2, v))
            return false;
        BrightnessContrast(p, v[0], v[1]);
    } else if (SameName(name, "grayscale")) {
        // Takes no parameters, but the list must still have the colon: "grayscale:".
        Grayscale(p);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Gives h from 0 to below 360, s from 0 to 1 and v from 0 to 255. Greys have no hue and get 0,
// which also avoids dividing by a zero d.
void RgbToHsv(int r, int g, int b, double& h, double& s, double& v)
{
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    v = hi;
    s = hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
    if (hi == lo) {
        h = 0;
        return;
    }
    const double d = hi - lo;
    if (hi == r)
        h = 60.0 * std::fmod((g - b) / d + 6.0, 6.0);
    else if (hi == g)
        h = 60.0 * ((b - r) / d + 2.0);
    else
        h = 60.0 * ((r - g) / d + 4.0);
}

void HsvToRgb(double h, double s, double v, int& r, int& g, int& b)
{
    // The inner remainder of a negative hue is negative, so 360 is added and the remainder taken
    // again: -30 gives 330, and 390 gives 30.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
    const double c = v * s;
    const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    const double m = v - c;
    double rr = 0, gg = 0, bb = 0;
    // One case per 60 degrees. For h = 90, s = 1, v = 200, c is 200, x is 100 and m is 0; case 1
    // gives 100, 200, 0.
    switch (static_cast<int>(h / 60.0)) {
    case 0: rr = c; gg = x; break;
    case 1: rr = x; gg = c; break;
    case 2: gg = c; bb = x; break;
    case 3: gg = x; bb = c; break;
    case 4: rr = x; bb = c; break;
    default: rr = c; bb = x; break;
    }
    r = static_cast<int>(std::lround(rr + m));
    g = static_cast<int>(std::lround(gg + m));
    b = static_cast<int>(std::lround(bb + m));
}

// An empty list succeeds and changes nothing. On false the steps before the bad one have already
// been applied, so the pixels are neither the old picture nor the finished one.
bool RunVariantSteps(const std::string& steps, RgbPixels& pixels, const TextureLookup& textures)
{
    // Each step passes over every pixel: a damaged row of thousands of steps would take minutes,
    // where the shipped variants take a handful.
    constexpr int kMaxSteps = 64;
    std::string rest = steps;
    for (int done = 0; !rest.empty(); ++done) {
        if (done == kMaxSteps)
            return false;
        // In "flip:1#hsl:30,0,0" end is 6 and the first step "flip:1". A '#' at the very start
        // does not end a step: it becomes part of the name, which RunStep then refuses.
        size_t end = rest.find('#');
        if (end == std::string::npos || end == 0)
            end = rest.size();
        const size_t colon = rest.find(':');
        // The colon must lie inside this step: in "grayscale#flip:1" the first one belongs to the
        // next step, so the list is refused.
        if (colon == std::string::npos || colon == 0 || colon >= end)
            return false;
        const std::string name = rest.substr(0, colon);
        const std::string params = rest.substr(colon + 1, end - colon - 1);
        rest.erase(0, std::min(rest.size(), end + 1));
        if (!RunStep(name, params, pixels, textures))
            return false;
    }
    return true;
}

// On false the pixels are left as they were.
bool DecodeRgbPixels(const std::vector<BYTE>& bytes, RgbPixels& pixels)
{
    KITBITMAP kit;
    if (bytes.empty() || KitLoadMemory(bytes.data(), bytes.size(), kit, 24) != KIT_SUCCESS)
        return false;
    pixels.width = kit.Width;
    pixels.height = kit.Height;
    pixels.bytes.assign(static_cast<size_t>(kit.Width) * kit.Height * 3, 0);
    // Kit rows are bottom-up B, G, R.
    for (int y = 0; y < kit.Height; ++y) {
        // The picture's row 0 is the kit's last row; EncodeRgbPixelsJpeg mirrors this and the byte
        // order in the same way, and the two must agree.
        const BYTE* row = kit.Row(kit.Height - 1 - y);
        for (int x = 0; x < kit.Width; ++x) {
            BYTE* d = pixels.At(x, y);
            d[0] = row[3 * x + 2];
            d[1] = row[3 * x + 1];
            d[2] = row[3 * x];
        }
    }
    KitFree(kit);
    return true;
}

bool EncodeRgbPixelsJpeg(const RgbPixels& pixels, std::vector<BYTE>& bytes)
{
    KITBITMAP kit;
    if (pixels.width <= 0 || pixels.height <= 0 || !kit.Allocate(pixels.width, pixels.height, 24))
        return false;
    for (int y = 0; y < pixels.height; ++y) {
        BYTE* row = kit.MutableRow(pixels.height - 1 - y);
        for (int x = 0; x < pixels.width; ++x) {
            const BYTE* s = pixels.At(x, y);
            row[3 * x] = s[2];
            row[3 * x + 1] = s[1];
            row[3 * x + 2] = s[0];
        }
    }
    // The bitmap is freed whether or not the save worked, so the result is kept first.
    const bool ok = KitSaveMemory(bytes, kit, KIT_FORMAT_JPEG, 24, 0) == KIT_SUCCESS;
    KitFree(kit);
    return ok;
}
