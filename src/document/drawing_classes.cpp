// Every class a drawing's archive can name, linked into any program that reads drawings. The
// archive finds classes by name in the runtime-class registry, which a class joins only when
// its object file is linked; a program that never names a kind itself (the application opens
// drawings made elsewhere) would otherwise refuse the drawing as holding an unknown class.
#include "document/drawing_classes.h"

#include "document/draw_doc.h"
#include "document/draw_image.h"
#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/style/draw_effect.h"
#include "imaging/image_buffer.h"
#include "shapes/forme.h"
#include "text/style.h"
#include "text/text_art.h"
#include "text/text_buffer.h"

void LinkDrawingClasses()
{
    static const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CDrawDoc),  RUNTIME_CLASS(CDrawRect),   RUNTIME_CLASS(CDrawPoly),   RUNTIME_CLASS(CDrawText),
        RUNTIME_CLASS(CDrawImage), RUNTIME_CLASS(CDrawEffect), RUNTIME_CLASS(CPapier),     RUNTIME_CLASS(CForme),
        RUNTIME_CLASS(CTextBuffer), RUNTIME_CLASS(CStyle),     RUNTIME_CLASS(CTextArt),    RUNTIME_CLASS(CImageBuffer),
        RUNTIME_CLASS(CImageOpList),
    };
    (void)classes;
}
