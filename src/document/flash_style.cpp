/*
 * Fills a new style record from the default style globals, so it holds usable values before an
 * object's GetStyle overwrites those it knows. The globals are read at construction, and later
 * changes to them do not reach an existing record.
 */
#include "document/flash_style.h"

#include "document/style/default_styles.h"
#include "text/text_defaults.h"

// Lock, export, flips and paper code start at FALSE or 0 instead of a global. The flips rely on
// it: CDrawRect::GetFlips writes nothing when there is no shape.
CFlashStyle::CFlashStyle()
    : m_bLocked(FALSE),
      m_bExport(FALSE),
      m_bFrame(g_bDefFrame),
      m_nFrameWidth(g_nDefFrameWidth),
      m_crFrame(g_crDefFrame),
      m_crFill1(g_crDefGradient1),
      m_crFill2(g_crDefGradient2),
      m_bShadow(g_bDefShadow),
      m_nShadowDistance(g_nDefShadowDistance),
      m_crShadow(g_crDefShadow),
      m_nShadowDirection(g_nDefShadowDirection),
      m_nTransparency(g_nDefTransparency),
      m_bUpsideDown(FALSE),
      m_bLeftRight(FALSE),
      m_strFont(g_strDefTextFont),
      m_nTextSize(g_nDefTextSize),
      m_nLineSpacing(g_nDefLineSpacing),
      m_bShapeFill(g_bDefShapeFill),
      m_bShapeGradient(g_bDefShapeGradient),
      m_bBold(g_bDefTextBold),
      m_bUnderline(g_bDefTextUnderline),
      m_bItalic(g_bDefTextItalic),
      m_nParagraph(g_nDefTextAlign),
      m_crText(g_crDefTextColor),
      m_nPaperCode(0),
      m_bTextFill(g_bDefTextFill),
      m_bTextGradient(g_bDefTextGradient)
{
}
