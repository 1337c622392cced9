#include "library/picture_content_source.h"

#include "imaging/image_buffer.h"
#include "library/content_password.h"
#include "library/picture_database.h"

namespace {

// Each lookup opens its database for itself and closes it again: the content databases are
// opened for exclusive use, and a drawing being read must not keep one from a browser.
class LibraryPictures final : public IPictureContent {
public:
    bool LoadPicture(int kind, int number, int* folderCode, const char* cdRoot, const std::string& name,
                     std::vector<BYTE>& bytes) override
    {
        CPictureDatabase db(kind, number, *folderCode, cdRoot);
        if (!db.LoadImage(name, bytes))
            return false;
        *folderCode = static_cast<int>(db.FolderCode());
        return true;
    }

    bool GetFramePosition(const std::string& name, LONG values[6]) override
    {
        CPictureIndexDatabase index(PICTURE_DB_PICTURES, kDefaultPictureFolderCode);
        if (!index.Open(ContentDbPassword().c_str(), TRUE))
            return false;
        const bool found = index.GetFramePosition(name, values) != FALSE;
        index.Close();
        return found;
    }
};

} // namespace

IPictureContent& LibraryPictureContent()
{
    static LibraryPictures pictures;
    return pictures;
}
