/*
 * Tests the property pages of drawing objects without showing a dialog. The first tests check the
 * plain conversions behind the pages: shadow angles, fill controls, sizes, frame shapes and the
 * icon grid. The others call OnEditProperties on an object while a scripted sheet is installed as
 * the current one: the object fills the pages, the sheet keeps a copy, changes them and answers
 * confirm or cancel, and the test then looks at the object. The sheet must be created before that
 * call, and some tests also watch the document's modified flag and the undo records of the view.
 */
#include "doc_fixtures.h"
#include "identity_view.h"

#include "document/draw_image.h"
#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/object_property_sheet.h"
#include "document/undo_op.h"
#include "imaging/holder/holder_fixture.h"
#include "shapes/forme.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// A sheet that shows nothing: it records the pages it was given and answers with edit().
class ScriptedSheet : public IObjectPropertySheet {
public:
    // The constructor installs this sheet and keeps the one it replaces, which the destructor puts
    // back. Sheets that overlap must therefore be destroyed in reverse order of creation, as local
    // variables are.
    ScriptedSheet() : m_previous(SetObjectPropertySheet(this)) {}
    ~ScriptedSheet() override { SetObjectPropertySheet(m_previous); }
    bool Run(CObjectPropertySheet& sheet) override
    {
        ++runs;
        // Copied before edit runs, so shown holds the values the object supplied and not the
        // changes made by the script.
        shown = sheet;
        // Without a script the answer is false, which counts as Cancel; that is enough for tests
        // that only look at the pages.
        return edit ? edit(sheet) : false;
    }
    bool InInches() const override { return inch; }

    std::function<bool(CObjectPropertySheet&)> edit;
    CObjectPropertySheet shown;
    int runs = 0;
    bool inch = false;

private:
    IObjectPropertySheet* m_previous;
};

class RecordingView : public IdentityView {
public:
    void RecordUndo(int code, const CDrawObj* object) override { records.emplace_back(code, object); }
    std::vector<std::pair<int, const CDrawObj*>> records;
};

// The frame is 400 x 200 units, which the size page shows as 10.16 x 5.08 cm. The document takes
// over the unique_ptr, so the returned pointer is good only while the document keeps the object.
CDrawRect* AddShape(CDrawDoc& doc, int type = 3)
{
    auto* shape = doc.Add(std::make_unique<CDrawRect>(CRect(100, 100, 500, 300)), 0);
    shape->CreateShape(type);
    return shape;
}

} // namespace

TEST(ObjectPropertyPages, ShadowDirectionsAndAngles)
{
    // 30 degrees is none of the eight: the default direction stays, and OK stores its angle.
    EXPECT_EQ(4, ShadowDirectionOfAngle(30, 4));
    EXPECT_EQ(-45, ShadowAngleOfDirection(4, 30));
    EXPECT_EQ(7, ShadowDirectionOfAngle(180, 4));
    EXPECT_EQ(180, ShadowAngleOfDirection(7, 0));
    EXPECT_EQ(0, ShadowDirectionOfAngle(135, 4));
    // Direction -1 means none chosen, and the angle passed in comes back unchanged.
    EXPECT_EQ(33, ShadowAngleOfDirection(-1, 33));
    // Going from direction to angle and back must give the same number; the default of -1 makes an
    // angle that matches no direction fail.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i, ShadowDirectionOfAngle(ShadowAngleOfDirection(i, 0), -1));
}

TEST(ObjectPropertyPages, FillTypeShowsItsColourButtons)
{
    // Types 2 and 3 show the same buttons and differ only in the gradient direction; -1 stands for
    // no gradient.
    struct Case {
        int type;
        bool label, one, two;
        unsigned caption;
        int direction;
    } cases[] = {{0, false, false, false, 0, -1}, {1, true, true, false, 3711, -1},
                 {2, true, true, true, 3712, 0},  {3, true, true, true, 3712, 1}};
    for (const Case& c : cases) {
        const FillTypeControls f = FillControlsOf(c.type);
        EXPECT_EQ(c.label, f.colourLabel) << c.type;
        EXPECT_EQ(c.one, f.colour1) << c.type;
        EXPECT_EQ(c.two, f.colour2) << c.type;
        EXPECT_EQ(c.caption, f.colour1Caption) << c.type;
        EXPECT_EQ(c.direction, f.gradientDirection) << c.type;
    }
}

TEST(ObjectPropertyPages, ProportionsAndUnits)
{
    // The new side times the other starting side, over the side's own start: 6 * 2 / 4 = 3.
    EXPECT_DOUBLE_EQ(3.0, *ProportionalSide(6, 4, 2));
    EXPECT_DOUBLE_EQ(8.0, *ProportionalSide(4, 2, 4));
    // A side that started at zero keeps nothing: no infinite or undefined size.
    EXPECT_FALSE(ProportionalSide(6, 0, 2).has_value());
    // Only a zero start of the edited side is refused; a zero on the other side simply stays zero.
    EXPECT_DOUBLE_EQ(0.0, *ProportionalSide(6, 4, 0));
    // 1e308 / 1e-308 is beyond the range of a double, so an overflow gives no value just as a zero
    // start does.
    EXPECT_FALSE(ProportionalSide(1e308, 1e-308, 1e308).has_value());
    // 400 units are 4 inches or 10.16 cm, and back.
    EXPECT_DOUBLE_EQ(4.0, SizeToPageUnit(400, TRUE));
    EXPECT_NEAR(10.16, SizeToPageUnit(400, FALSE), 1e-9);
    EXPECT_EQ(400, SizeFromPageUnit(10.16, FALSE));
    EXPECT_EQ(400, SizeFromPageUnit(4.0, TRUE));
    // 10 / 2.54 * 100 is 393.7, so the size is rounded to the nearest unit and not cut off.
    EXPECT_EQ(394, SizeFromPageUnit(10.0, FALSE));
}

TEST(ObjectPropertyPages, FrameShapeListAndItsFlips)
{
    std::set<int> types;
    for (const FrameShapeEntry& e : kFrameShapeList)
        types.insert(e.shapeType);
    // A set drops repeats, so this counts different shape types and not mere entries.
    EXPECT_EQ(56u, types.size());
    EXPECT_EQ(3, kFrameShapeList[0].shapeType);
    EXPECT_EQ(11054u, kFrameShapeList[55].nameId);
    // Both start as TRUE so that the FALSE results below must have been written by the call.
    BOOL ud = TRUE, lr = TRUE;
    FrameShapeFlips(45, &ud, &lr);
    EXPECT_FALSE(ud);
    EXPECT_FALSE(lr);
    FrameShapeFlips(5, &ud, &lr);
    EXPECT_TRUE(ud);
    EXPECT_FALSE(lr);
    FrameShapeFlips(7, &ud, &lr);
    EXPECT_TRUE(ud && lr);
}

// Cells a quarter of the icon wider and four fifths taller, wrapped to the grid's width.
TEST(ObjectPropertyPages, IconGridSpacesItsIconsByTheirSide)
{
    const IconGridLayout grid{32};
    // 32 * 5 / 4 = 40 wide; the height 32 * 9 / 5 = 57.6 is cut to 57.
    EXPECT_EQ(40, grid.Cell().cx);
    EXPECT_EQ(57, grid.Cell().cy);
    EXPECT_EQ(10, grid.Columns(406));
    EXPECT_EQ(1, grid.Columns(10)); // a narrow grid still has a column
    // 56 icons in 10 columns fill five rows and start a sixth.
    EXPECT_EQ(6, grid.Rows(56, 406));
    EXPECT_EQ(0, grid.Rows(0, 406));

    struct Case {
        int index;
        RECT icon;
    } const cases[] = {
        {0, {4, 12, 36, 44}},    // in the middle of the first cell
        {1, {44, 12, 76, 44}},   // one cell across
        {10, {4, 69, 36, 101}},  // the second row
        {55, {204, 297, 236, 329}},
    };
    for (const Case& c : cases) {
        // Index 55 is column 5 of row 5: left = 5 * 40 + (40 - 32) / 2 = 204, top = 5 * 57 + (57 -
        // 32) / 2 = 297, with the half of 25 cut to 12.
        const RECT r = grid.IconRect(c.index, 406);
        EXPECT_EQ(c.icon.left, r.left) << c.index;
        EXPECT_EQ(c.icon.top, r.top) << c.index;
        EXPECT_EQ(c.icon.right, r.right) << c.index;
        EXPECT_EQ(c.icon.bottom, r.bottom) << c.index;
        // Every point of an icon's cell finds that icon.
        EXPECT_EQ(c.index, grid.IndexAt(POINT{r.left - 4, r.top - 12}, 56, 406)) << c.index;
        // Together with the point before, this tries the first and last pixel of the cell: for
        // index 0 they are (0, 0) and (39, 56).
        EXPECT_EQ(c.index, grid.IndexAt(POINT{r.right + 3, r.bottom + 12}, 56, 406)) << c.index;
    }
    // Beside the last column, below the last icon, above or left of the grid: none.
    EXPECT_EQ(-1, grid.IndexAt(POINT{401, 10}, 56, 406));
    // Column 6 of row 5 would be index 56, one past the last icon.
    EXPECT_EQ(-1, grid.IndexAt(POINT{250, 300}, 56, 406));
    // Integer division turns -1 / 40 into 0, so without a check of its own a negative point would
    // land in the first column.
    EXPECT_EQ(-1, grid.IndexAt(POINT{-1, 10}, 56, 406));
    EXPECT_EQ(-1, grid.IndexAt(POINT{10, -1}, 56, 406));
}

TEST(ObjectPropertySheet, AShapeGetsItsPagesAndTakesTheConfirmedValuesWithAnUndoRecord)
{
    CDrawDoc doc;
    CDrawRect* shape = AddShape(doc, 7); // a star: it turns upside down
    shape->GetEffect()->m_nShadowAngle = 30;
    ScriptedSheet sheet;
    RecordingView view;
    sheet.edit = [](CObjectPropertySheet& s) {
        s.shadow.distance = 12;
        s.shadow.angle = ShadowAngleOfDirection(7, s.shadow.angle);
        s.shadow.colour = RGB(1, 2, 3);
        s.fill.fillType = 2;
        s.fill.frameWidth = 7;
        s.size.width = 5.08; // 2 inches in centimetres
        s.transparency = 100;
        s.mirror.upsideDown = TRUE;
        return true;
    };
    // Cleared after the set-up, so that the flag read at the end can only come from
    // OnEditProperties.
    doc.SetModifiedFlag(FALSE);
    shape->OnEditProperties(&view, FALSE);
    ASSERT_EQ(1, sheet.runs);
    const CObjectPropertySheet& shown = sheet.shown;
    EXPECT_TRUE(shown.hasSize && shown.hasTransparency && shown.hasMirror);
    EXPECT_FALSE(shown.hasShape);
    EXPECT_TRUE(shown.fill.fillAllowed);
    // Still the angle from before the edit; direction 7 appears on the object below as 180.
    EXPECT_EQ(30, shown.shadow.angle);
    EXPECT_NEAR(10.16, shown.size.width, 1e-9);
    EXPECT_NEAR(5.08, shown.size.height, 1e-9);
    EXPECT_TRUE(shown.mirror.canUpsideDown);

    const CDrawEffect& e = *shape->GetEffect();
    EXPECT_EQ(12, e.m_nShadowDistance);
    EXPECT_EQ(180, e.m_nShadowAngle);
    EXPECT_EQ(RGB(1, 2, 3), e.m_crShadow);
    EXPECT_EQ(2, e.m_nFillType);
    EXPECT_EQ(7, e.m_nFrameWidth);
    EXPECT_EQ(100, e.m_nTransparency);
    // 5.08 / 2.54 * 100 = 200 units. The height stays at 200, since setting the width in the sheet
    // does not scale the other side.
    EXPECT_EQ(200, shape->GetFrameSize().cx);
    EXPECT_EQ(200, shape->GetFrameSize().cy);
    EXPECT_TRUE(shape->GetShape()->flipV);
    // Several pages changed, yet there is a single record, so one undo step covers the whole
    // sheet.
    ASSERT_EQ(1u, view.records.size());
    EXPECT_EQ(UNDO_PROPERTIES, view.records[0].first);
    EXPECT_TRUE(doc.IsModified());
}

TEST(ObjectPropertySheet, CancelChangesNothing)
{
    CDrawDoc doc;
    CDrawRect* shape = AddShape(doc);
    const int distance = shape->GetEffect()->m_nShadowDistance;
    ScriptedSheet sheet;
    RecordingView view;
    sheet.edit = [](CObjectPropertySheet& s) {
        s.shadow.distance = 99;
        // The script has already changed the sheet's values; returning false must keep them from
        // reaching the object.
        return false;
    };
    doc.SetModifiedFlag(FALSE);
    shape->OnEditProperties(&view, FALSE);
    EXPECT_EQ(distance, shape->GetEffect()->m_nShadowDistance);
    EXPECT_TRUE(view.records.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST(ObjectPropertySheet, PagesOfPolygonsTurnedObjectsAndPictures)
{
    CDrawDoc doc;
    ScriptedSheet sheet;
    auto* poly = doc.Add(std::make_unique<CDrawPoly>(CRect(0, 0, 100, 100)), 0);
    // A null view is accepted here, and as no script is set yet the run ends as a cancel.
    poly->OnEditProperties(nullptr, FALSE);
    EXPECT_FALSE(sheet.shown.hasSize);
    EXPECT_FALSE(sheet.shown.hasMirror);

    CDrawRect* turned = AddShape(doc);
    turned->RotateBy(nullptr, 30);
    turned->OnEditProperties(nullptr, FALSE);
    EXPECT_FALSE(sheet.shown.hasSize);

    // A photo: no fill, its frame shape page first when asked.
    TempFolder folder;
    auto image = std::make_unique<CDrawImage>(RECT{0, 0, 200, 100});
    ASSERT_TRUE(image->LoadFromFile(WritePicture(folder, "a.png", 20, 10, RGB(250, 1, 1), 32)));
    CDrawImage* photo = doc.Add(std::move(image), 0);
    sheet.edit = [](CObjectPropertySheet& s) {
        s.shape.shapeType = 6;
        return true;
    };
    // The TRUE asks for the frame shape page to come first, which shows up as shapePageFirst.
    photo->OnEditProperties(nullptr, TRUE);
    EXPECT_FALSE(sheet.shown.fill.fillAllowed);
    EXPECT_TRUE(sheet.shown.hasShape);
    EXPECT_TRUE(sheet.shown.shapePageFirst);
    EXPECT_TRUE(sheet.shown.hasTransparency);
    EXPECT_EQ(6, photo->GetFrameShapeType());

    // A linked picture gets no sheet at all.
    const int runs = sheet.runs;
    // The script set above would still confirm, so an unchanged run count is what shows that the
    // sheet was never opened.
    photo->m_bLinked = TRUE;
    photo->OnEditProperties(nullptr, FALSE);
    EXPECT_EQ(runs, sheet.runs);
}
