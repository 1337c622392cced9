// The commands of the people who build the content databases: texts, quotations and pictures
// imported into them. Each builds its database object, runs its one operation (which asks for
// its file or folder and tells its results) and lets it go, closing the database.
#pragma once

class CDrawView;

// The authoring commands of the view's menus; they work whatever is selected.
void BindAuthoringCommands(CDrawView* view);
