// The object-properties sheet shared by every kind: the pages an object gets, filled from its
// style and frame, and what it takes back when the user confirms, recorded for undo.
#include "document/draw_obj.h"

#include "document/draw_image.h"
#include "document/object_property_sheet.h"
#include "document/object_view.h"
#include "document/undo_op.h"
#include "shapes/forme.h"
#include "shapes/shape_type_table.h"

namespace {

// A picture object gets the frame shape page only as a photo: a raster picture (an empty frame
// has no shape of its own to change, so it gets none).
bool HasShapePage(const CDrawObj& obj)
{
    const auto* image = dynamic_cast<const CDrawImage*>(&obj);
    return image && image->HasPicture() && image->IsRasterPicture();
}

bool HasTransparencyPage(const CDrawObj& obj)
{
    if (obj.HasFixedTransparency())
        return false;
    const auto* image = dynamic_cast<const CDrawImage*>(&obj);
    if (!image)
        return true;
    return image->HasPicture() ? image->IsRasterPicture() != FALSE : image->m_bRasterFrame != FALSE;
}

} // namespace

void CDrawObj::FillPropertySheet(CObjectPropertySheet& sheet, bool inch) const
{
    const CDrawEffect& e = *m_pEffect;
    sheet.fill.frameWidth = e.m_nFrameWidth;
    sheet.fill.fillType = e.m_nFillType;
    sheet.fill.frameColour = e.m_crFrame;
    sheet.fill.fillColour1 = e.m_crFill1;
    sheet.fill.fillColour2 = e.m_crFill2;
    sheet.fill.gradientDirection = e.m_nGradientDirection;
    sheet.fill.fillAllowed = CanFillGradient();
    sheet.shadow.distance = e.m_nShadowDistance;
    sheet.shadow.softness = e.m_nShadowSoftness;
    sheet.shadow.angle = e.m_nShadowAngle;
    sheet.shadow.colour = e.m_crShadow;
    sheet.hasSize = m_dAngle == 0 && !IsPoly();
    if (sheet.hasSize) {
        sheet.size.width = SizeToPageUnit(m_frame[TR].x - m_frame[TL].x, inch);
        sheet.size.height = SizeToPageUnit(m_frame[BR].y - m_frame[TR].y, inch);
    }
    sheet.hasTransparency = HasTransparencyPage(*this);
    sheet.transparency = e.m_nTransparency;
    sheet.hasShape = HasShapePage(*this);
    if (sheet.hasShape) {
        sheet.shape.shapeType = static_cast<const CDrawImage*>(this)->GetFrameShapeType();
        GetFlips(&sheet.shape.flips.upsideDown, &sheet.shape.flips.leftRight);
        GetFlipAbility(&sheet.shape.flips.canUpsideDown, &sheet.shape.flips.canLeftRight);
    }
    sheet.hasMirror = IsRect();
    if (sheet.hasMirror) {
        GetFlips(&sheet.mirror.upsideDown, &sheet.mirror.leftRight);
        GetFlipAbility(&sheet.mirror.canUpsideDown, &sheet.mirror.canLeftRight);
    }
}

void CDrawObj::ApplyPropertySheet(const CObjectPropertySheet& sheet, bool inch)
{
    if (sheet.hasSize && m_dAngle == 0) {
        // Only a side the user made at least one unit long: a size of nothing would leave an
        // object that cannot be seen or taken again.
        const CSize size(SizeFromPageUnit(sheet.size.width, inch), SizeFromPageUnit(sheet.size.height, inch));
        if (size.cx >= 1 && size.cy >= 1)
            SetSize(size);
    }
    CDrawEffect& e = *m_pEffect;
    e.m_nShadowDistance = sheet.shadow.distance;
    e.m_nShadowSoftness = sheet.shadow.softness;
    e.m_nShadowAngle = sheet.shadow.angle;
    e.m_crShadow = sheet.shadow.colour;
    e.m_crFrame = sheet.fill.frameColour;
    e.m_crFill1 = sheet.fill.fillColour1;
    e.m_crFill2 = sheet.fill.fillColour2;
    e.m_nFillType = sheet.fill.fillType;
    e.m_nFrameWidth = sheet.fill.frameWidth;
    e.m_nGradientDirection = sheet.fill.gradientDirection;
    if (sheet.hasShape) {
        auto* image = static_cast<CDrawImage*>(this);
        image->SetFrameShapeType(sheet.shape.shapeType);
        SetFlips(sheet.shape.flips.upsideDown, sheet.shape.flips.leftRight);
    }
    if (sheet.hasTransparency)
        e.m_nTransparency = sheet.transparency;
    if (sheet.hasMirror)
        SetFlips(sheet.mirror.upsideDown, sheet.mirror.leftRight);
}

void CDrawObj::OnEditProperties(IDrawObjView* view, BOOL shapePageFirst)
{
    // A linked picture keeps its picture out of the document: nothing of it is edited here.
    if (const auto* image = dynamic_cast<const CDrawImage*>(this); image && image->m_bLinked)
        return;
    const bool inch = ObjectPropertySheetInInches();
    CObjectPropertySheet sheet;
    FillPropertySheet(sheet, inch);
    sheet.shapePageFirst = shapePageFirst && sheet.hasShape;
    if (!RunObjectPropertySheet(sheet))
        return;
    InvalidateIn(view);
    ApplyPropertySheet(sheet, inch);
    if (view)
        view->RecordUndo(UNDO_PROPERTIES, this);
    Invalidate();
    SetModified();
}

int CDrawImage::GetFrameShapeType() const
{
    const CForme* shape = ClipShape();
    return shape ? shape->GetShapeType() : 3;
}

void CDrawImage::SetFrameShapeType(int type)
{
    if (CForme* shape = ClipShape(); shape && type >= kFirstShapeType && type <= kLastShapeType)
        shape->SetType(type);
}
