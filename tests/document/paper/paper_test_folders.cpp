// Before any paper is made, the paper files point where nothing is found.
#include "paper_folder.h"

namespace {
const bool g_noFolders = (UseNoPaperFolders(), true);
}
