// The recorded operations of the selected picture, switched off and on by the user.
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "document/undo_op.h"
#include "view/core/image_operation_commands.h"

BOOL CDrawViewModel::CanEditImageOperations() const
{
    return m_pImageObj && m_pImageObj->HasPicture() && CanRunImageCommand(*this, false);
}

void CDrawViewModel::OnEditImageOperations()
{
    if (!CanEditImageOperations() || !m_pImageObj->EditImageOperations())
        return;
    m_undo.Record(UNDO_IMAGE_OPLIST, m_pImageObj);
    InvalidateObject(m_pImageObj);
    m_pDoc->SetModifiedFlag();
}
