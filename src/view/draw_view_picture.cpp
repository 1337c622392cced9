// The view's picture commands in the window: the list of the selected picture's operations,
// the effects and the hand-over to the photo editor.
#include "view/draw_view.h"

#include "resources/command_ids.h"
#include "resources/imaging_ids.h"
#include "view/image_operation_menus.h"
#include "view/photo_editor_link.h"

void CDrawView::BindPictureCommands()
{
    const int id = WxCommand(ID_EDIT_IMAGE_OPERATIONS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditImageOperations(); }, id);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanEditImageOperations() != FALSE); }, id);
    BindImageOperationCommands(*this);
    m_photoEditor = std::make_unique<CPhotoEditorLink>(*this);
}
