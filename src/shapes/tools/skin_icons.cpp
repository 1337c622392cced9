// Draws the palette icons of the default skin into a folder: "shape<N>.png" for every shape
// type that draws an outline, and one picture for each tool, button and panel of the movies.
// Usage: tess_skin_icons <folder>
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "shapes/forme.h"
#include "shapes/shape_type_table.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Width and height of each picture in pixels. The drawings in kIcons use plain coordinates on a 24
// by 24 grid, so another value here would resize the surface and the shape frame but leave those
// drawings at their old size.
constexpr int kSize = 24;
// The skin's two colours: a deep blue line and a light sky fill.
constexpr double kInk[3] = {0.05, 0.25, 0.55};
// DrawShape repeats both colours as bytes, since its pen and brush take RGB values: 0.62, 0.82 and
// 1.0 times 255 are 158, 209 and 255. Change them together or shape and tool icons will differ.
constexpr double kFill[3] = {0.62, 0.82, 1.0};

// Runs the callback on a fresh surface, which cairo starts out fully transparent, and saves the
// result. The callback must not keep the context, which is destroyed before the file is written. A
// failed write is reported on stderr and returned as false, so the caller can go on with the next
// picture.
bool WritePng(const std::string& path, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "tess_skin_icons: cannot write %s\n", path.c_str());
    return ok;
}

// Only sets colour, width and line ends; it neither strokes nor touches the current path, so it
// may be called before or after the path is built. The colour also applies to later fills, which
// Text and Photo rely on.
void Ink(cairo_t* cr, double width = 1.6)
{
    cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Expects a finished path. Filling with preserve keeps that path for the stroke, and the stroke
// then clears it, so the caller can start the next figure at once. Stroking last keeps the fill
// from covering the inner half of the line.
void FillThenInk(cairo_t* cr)
{
    cairo_set_source_rgb(cr, kFill[0], kFill[1], kFill[2]);
    cairo_fill_preserve(cr);
    Ink(cr);
    cairo_stroke(cr);
}

// x and y give the left end of the baseline, not the top of the letters: "A" at y 19 stands upward
// from there.
void Text(cairo_t* cr, const char* text, double size, double x, double y, bool bold = true, bool italic = false)
{
    cairo_select_font_face(cr, "DejaVu Sans", italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    Ink(cr);
    cairo_show_text(cr, text);
}

// Starting each line with its own move keeps them separate, so a single stroke can draw them all
// without joining one to the next.
void Lines(cairo_t* cr, std::initializer_list<double> ys, double x0, double x1)
{
    Ink(cr, 1.4);
    for (double y : ys) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    cairo_stroke(cr);
}

void Photo(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_rectangle(cr, x, y, w, h);
    FillThenInk(cr);
    // The ridge is left open, so no line is drawn along its foot. Its inner points scale with w
    // and h, while its ends stay one pixel inside the frame.
    cairo_move_to(cr, x + 1, y + h - 1);
    cairo_line_to(cr, x + w * 0.4, y + h * 0.45);
    cairo_line_to(cr, x + w * 0.65, y + h * 0.7);
    cairo_line_to(cr, x + w * 0.8, y + h * 0.55);
    cairo_line_to(cr, x + w - 1, y + h - 1);
    Ink(cr, 1.2);
    cairo_stroke(cr);
    // The stroke above has emptied the path, so no line leads from the ridge to this disc, and the
    // fill takes the ink colour still set. For the "image" icon the centre is 3 + 18 * 0.75 = 16.5
    // across and 5 + 14 * 0.28 = 8.92 down; the radius does not scale.
    cairo_arc(cr, x + w * 0.75, y + h * 0.28, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Book(cairo_t* cr)
{
    // A fixed place in the lower right corner. The icons that use it call it last, so it covers
    // whatever they drew there.
    cairo_rectangle(cr, 14, 13, 8, 9);
    cairo_set_source_rgb(cr, 1, 0.85, 0.4);
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
    cairo_stroke(cr);
}

void PageNumber(cairo_t* cr, const char* digit)
{
    cairo_rectangle(cr, 5, 2, 14, 20);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    Ink(cr, 1.2);
    cairo_stroke(cr);
    Text(cr, digit, 13, 8, 17);
}

// The name becomes the file name. Since draw is a plain function pointer, the lambdas in the table
// cannot capture anything.
struct Icon {
    const char* name;
    void (*draw)(cairo_t*);
};

// Names must be unique, or a later picture would overwrite an earlier one. Coordinates are pixels
// with y growing downward.
const Icon kIcons[] = {
    {"select", [](cairo_t* cr) {
         cairo_move_to(cr, 6, 3); cairo_line_to(cr, 6, 19); cairo_line_to(cr, 10, 15);
         cairo_line_to(cr, 13, 21); cairo_line_to(cr, 15.5, 20); cairo_line_to(cr, 12.5, 14);
         cairo_line_to(cr, 18, 14); cairo_close_path(cr); FillThenInk(cr); }},
    {"line", [](cairo_t* cr) { Ink(cr, 2.2); cairo_move_to(cr, 4, 20); cairo_line_to(cr, 20, 4); cairo_stroke(cr); }},
    {"polygon", [](cairo_t* cr) {
         cairo_move_to(cr, 4, 18); cairo_line_to(cr, 8, 5); cairo_line_to(cr, 18, 8);
         cairo_line_to(cr, 20, 19); cairo_line_to(cr, 12, 14); cairo_close_path(cr); FillThenInk(cr); }},
    {"text", [](cairo_t* cr) { Text(cr, "A", 18, 5, 19); }},
    {"image", [](cairo_t* cr) { Photo(cr, 3, 5, 18, 14); }},
    {"twain", [](cairo_t* cr) {
         cairo_rectangle(cr, 3, 11, 18, 8); FillThenInk(cr);
         Ink(cr, 1.4); cairo_move_to(cr, 5, 9); cairo_line_to(cr, 19, 4); cairo_stroke(cr);
         cairo_set_source_rgb(cr, 0.2, 0.8, 0.3); cairo_rectangle(cr, 5, 14, 14, 1.5); cairo_fill(cr); }},
    {"textfield", [](cairo_t* cr) { Text(cr, "{ }", 13, 2, 17); }},
    {"coil", [](cairo_t* cr) {
         Ink(cr, 1.5);
         // A spiral of 2.75 turns whose radius grows with the angle. At the last step, t about
         // 17.2, it is 1 + 17.2 * 0.55 = 10.46, which with half the line width still fits in the
         // 12 pixels around the centre.
         for (double t = 0; t < 5.5 * M_PI; t += 0.2) {
             const double r = 1 + t * 0.55;
             if (t == 0) cairo_move_to(cr, 12 + r, 12); else cairo_line_to(cr, 12 + r * std::cos(t), 12 + r * std::sin(t));
         }
         cairo_stroke(cr); }},
    {"textart", [](cairo_t* cr) {
         cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
         // The letters are turned into a path instead of being shown as text, because only a path
         // can be filled in one colour and then outlined in another.
         cairo_set_font_size(cr, 18); cairo_move_to(cr, 3, 19); cairo_text_path(cr, "Aa");
         cairo_set_source_rgb(cr, 1, 0.6, 0.2); cairo_fill_preserve(cr); Ink(cr, 0.8); cairo_stroke(cr); }},
    {"hiera", [](cairo_t* cr) {
         cairo_rectangle(cr, 8, 3, 8, 5); FillThenInk(cr);
         cairo_rectangle(cr, 2, 16, 8, 5); FillThenInk(cr);
         cairo_rectangle(cr, 14, 16, 8, 5); FillThenInk(cr);
         Ink(cr, 1.2); cairo_move_to(cr, 12, 8); cairo_line_to(cr, 12, 12); cairo_move_to(cr, 6, 16);
         cairo_line_to(cr, 6, 12); cairo_line_to(cr, 18, 12); cairo_line_to(cr, 18, 16); cairo_stroke(cr); }},
    {"internet", [](cairo_t* cr) {
         cairo_arc(cr, 12, 12, 9, 0, 2 * M_PI); FillThenInk(cr);
         // The horizontal scale squeezes the circle into an upright ellipse 4.05 pixels wide on
         // each side. Its centre is divided by 0.45 so that it lands on x = 12 again. The restore
         // comes before the stroke so that the pen is not squeezed too; the path survives it, as
         // cairo does not save the path with the state.
         Ink(cr, 1.1); cairo_save(cr); cairo_scale(cr, 0.45, 1); cairo_arc(cr, 12 / 0.45, 12, 9, 0, 2 * M_PI);
         cairo_restore(cr); cairo_stroke(cr); cairo_move_to(cr, 3, 12); cairo_line_to(cr, 21, 12); cairo_stroke(cr); }},
    {"scs", [](cairo_t* cr) { Photo(cr, 2, 2, 12, 10); Photo(cr, 10, 12, 12, 10); }},
    {"mypicturehere", [](cairo_t* cr) {
         // Two pixels drawn, two left out. Cairo copies the array, so the temporary may end with
         // this statement. The dash is switched off again after the stroke so that nothing drawn
         // later inherits it.
         cairo_set_dash(cr, (const double[]){2, 2}, 2, 0); cairo_rectangle(cr, 3, 3, 18, 18); Ink(cr, 1.2);
         cairo_stroke(cr); cairo_set_dash(cr, nullptr, 0, 0); Text(cr, "?", 14, 8, 18); }},
    {"clipartlib", [](cairo_t* cr) {
         cairo_move_to(cr, 9, 3); cairo_curve_to(cr, 2, 3, 2, 12, 9, 12); cairo_curve_to(cr, 14, 12, 14, 3, 9, 3);
         FillThenInk(cr); Book(cr); }},
    {"citation", [](cairo_t* cr) { Text(cr, "\xc2\xab\xc2\xbb", 16, 2, 16); }},
    {"textelib", [](cairo_t* cr) { Lines(cr, {5, 9, 13}, 3, 15); Book(cr); }},
    {"imagelib", [](cairo_t* cr) { Photo(cr, 2, 3, 14, 11); Book(cr); }},
    {"spread", [](cairo_t* cr) {
         cairo_rectangle(cr, 2, 5, 9, 14); FillThenInk(cr); cairo_rectangle(cr, 13, 5, 9, 14); FillThenInk(cr); }},
    {"bold", [](cairo_t* cr) { Text(cr, "G", 17, 6, 19); }},
    {"italic", [](cairo_t* cr) { Text(cr, "I", 17, 8, 19, false, true); }},
    {"underline", [](cairo_t* cr) { Text(cr, "S", 16, 7, 17, false); Lines(cr, {20}, 5, 19); }},
    {"align_left", [](cairo_t* cr) { Lines(cr, {5, 9, 13, 17}, 3, 15); Lines(cr, {9, 17}, 3, 20); }},
    {"align_center", [](cairo_t* cr) { Lines(cr, {5, 13}, 6, 18); Lines(cr, {9, 17}, 3, 21); }},
    {"align_right", [](cairo_t* cr) { Lines(cr, {5, 13}, 9, 21); Lines(cr, {9, 17}, 4, 21); }},
    {"align_justify", [](cairo_t* cr) { Lines(cr, {5, 9, 13, 17}, 3, 21); }},
    {"flip_vertical", [](cairo_t* cr) {
         // The second triangle is the first one mirrored about y = 12 (10 becomes 14, 3 becomes
         // 21) and is only outlined, which tells it from the filled one.
         cairo_move_to(cr, 4, 10); cairo_line_to(cr, 20, 10); cairo_line_to(cr, 12, 3); cairo_close_path(cr);
         FillThenInk(cr); cairo_move_to(cr, 4, 14); cairo_line_to(cr, 20, 14); cairo_line_to(cr, 12, 21);
         cairo_close_path(cr); Ink(cr, 1.2); cairo_stroke(cr); }},
    {"flip_horizontal", [](cairo_t* cr) {
         // The same pair turned sideways, mirrored about x = 12.
         cairo_move_to(cr, 10, 4); cairo_line_to(cr, 10, 20); cairo_line_to(cr, 3, 12); cairo_close_path(cr);
         FillThenInk(cr); cairo_move_to(cr, 14, 4); cairo_line_to(cr, 14, 20); cairo_line_to(cr, 21, 12);
         cairo_close_path(cr); Ink(cr, 1.2); cairo_stroke(cr); }},
    {"swap", [](cairo_t* cr) {
         Ink(cr, 1.6); cairo_move_to(cr, 4, 8); cairo_line_to(cr, 19, 8); cairo_line_to(cr, 15, 4);
         cairo_move_to(cr, 20, 16); cairo_line_to(cr, 5, 16); cairo_line_to(cr, 9, 20); cairo_stroke(cr); }},
    {"new", [](cairo_t* cr) {
         cairo_move_to(cr, 5, 2); cairo_line_to(cr, 15, 2); cairo_line_to(cr, 20, 7); cairo_line_to(cr, 20, 22);
         cairo_line_to(cr, 5, 22); cairo_close_path(cr); cairo_set_source_rgb(cr, 1, 1, 1); cairo_fill_preserve(cr);
         Ink(cr, 1.2); cairo_stroke(cr); }},
    {"open", [](cairo_t* cr) {
         cairo_move_to(cr, 2, 6); cairo_line_to(cr, 9, 6); cairo_line_to(cr, 11, 8); cairo_line_to(cr, 21, 8);
         cairo_line_to(cr, 21, 20); cairo_line_to(cr, 2, 20); cairo_close_path(cr);
         cairo_set_source_rgb(cr, 1, 0.85, 0.4); cairo_fill_preserve(cr); Ink(cr, 1.2); cairo_stroke(cr); }},
    {"save", [](cairo_t* cr) {
         cairo_rectangle(cr, 3, 3, 18, 18); FillThenInk(cr); cairo_rectangle(cr, 7, 3, 10, 6);
         cairo_set_source_rgb(cr, 1, 1, 1); cairo_fill(cr); }},
    {"print", [](cairo_t* cr) {
         cairo_rectangle(cr, 7, 2, 10, 7); cairo_set_source_rgb(cr, 1, 1, 1); cairo_fill(cr);
         cairo_rectangle(cr, 2, 9, 20, 9); FillThenInk(cr); cairo_rectangle(cr, 6, 15, 12, 7);
         cairo_set_source_rgb(cr, 1, 1, 1); cairo_fill_preserve(cr); Ink(cr, 1.2); cairo_stroke(cr); }},
    {"undo", [](cairo_t* cr) {
         // With y pointing down, growing angles run clockwise on screen: the arc starts at the
         // left, at (6, 13), passes over the top and ends low on the right. The arrowhead sits at
         // its start.
         Ink(cr, 2); cairo_arc(cr, 13, 13, 7, M_PI, 2.2 * M_PI); cairo_stroke(cr);
         cairo_move_to(cr, 2, 10); cairo_line_to(cr, 6, 15); cairo_line_to(cr, 10, 10); cairo_stroke(cr); }},
    {"redo", [](cairo_t* cr) {
         // The mirror image of undo about x = 12, which is why the arc starts at the right and has
         // to run the other way, with falling angles.
         Ink(cr, 2); cairo_arc_negative(cr, 11, 13, 7, 0, -1.2 * M_PI); cairo_stroke(cr);
         cairo_move_to(cr, 14, 10); cairo_line_to(cr, 18, 15); cairo_line_to(cr, 22, 10); cairo_stroke(cr); }},
    {"templates", [](cairo_t* cr) {
         cairo_rectangle(cr, 2, 3, 9, 8); FillThenInk(cr); cairo_rectangle(cr, 13, 3, 9, 8); FillThenInk(cr);
         cairo_rectangle(cr, 2, 13, 9, 8); FillThenInk(cr); cairo_rectangle(cr, 13, 13, 9, 8); FillThenInk(cr); }},
    {"page1", [](cairo_t* cr) { PageNumber(cr, "1"); }},
    {"page2", [](cairo_t* cr) { PageNumber(cr, "2"); }},
    {"page3", [](cairo_t* cr) { PageNumber(cr, "3"); }},
    {"page4", [](cairo_t* cr) { PageNumber(cr, "4"); }},
    {"help", [](cairo_t* cr) { cairo_arc(cr, 12, 12, 10, 0, 2 * M_PI); FillThenInk(cr); Text(cr, "?", 14, 8, 18); }},
};

bool DrawShape(const std::string& folder, const ShapeTypeRow& row)
{
    // This lambda captures the row, which is why WritePng takes a std::function and not a function
    // pointer like the one in Icon.
    return WritePng(folder + "/shape" + std::to_string(row.type) + ".png", [&row](cairo_t* cr) {
        CDC dc;
        dc.AttachCairo(cr, kSize, kSize);
        dc.SetSmoothing(true);
        CPen pen(PS_SOLID, 1, RGB(13, 64, 140));
        CBrush brush(RGB(158, 209, 255));
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        // Corners in the order top left, top right, bottom right, bottom left, from 3 to 21, which
        // leaves a margin of three pixels for the outline and whatever reaches past the frame.
        const POINT frame[4] = {{3, 3}, {kSize - 3, 3}, {kSize - 3, kSize - 3}, {3, kSize - 3}};
        CForme shape(row.type, FALSE, FALSE);
        shape.DrawOutline(&dc, frame);
        if (row.hasDetails)
            shape.DrawDetails(&dc, frame);
        // The old pen and brush go back in before the new ones are destroyed at the end of the
        // block, which happens while dc still exists. Detaching comes last, before WritePng
        // destroys the context.
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        dc.DetachCairo();
    });
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 if at least one picture could not be written and 0
// otherwise. The folder has to exist already, as nothing here creates it.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tess_skin_icons <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // Here and in the loop below the drawing call stands before "&& ok", so one failure does not
    // keep the remaining pictures from being made.
    for (const Icon& icon : kIcons)
        ok = WritePng(folder + "/" + icon.name + ".png", icon.draw) && ok;
    // Types 8 to 15 and 46 draw no outline and get no picture, which leaves 85 - 9 = 76 shape
    // files.
    for (ShapeType type = kFirstShapeType; type <= kLastShapeType; ++type)
        if (const ShapeTypeRow* row = FindShapeType(type); row && row->drawsOutline)
            ok = DrawShape(folder, *row) && ok;
    return ok ? 0 : 1;
}
