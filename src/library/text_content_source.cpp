/*
 * Answers the rich text's requests for texts, quotations, texture pictures and log lines from the
 * content library. Each database request builds a local database object, so nothing stays open
 * between calls and no state is shared.
 */
#include "library/text_content_source.h"

#include "library/content_password.h"
#include "library/picture_database.h"
#include "library/text_database.h"
#include "platform/paths/file_log.h"

namespace {

// Each lookup opens its database for itself: the content databases are opened for exclusive
// use, and a drawing being read must not keep one from a browser.
class LibraryContent final : public ITextContent {
public:
    bool GetText(int folderCode, int* number, int* cat1, int* cat2, int* cat3, int flags, std::string& text,
                 bool english) override
    {
        CTextDatabase db(folderCode);
        if (!number || !cat1 || !cat2 || !cat3 || !db.Open(ContentDbPassword().c_str(), TRUE))
            return false;
        // The lookup can fill its arguments from the row and still fail on the text. It therefore
        // works on copies, and the caller's values change only on success.
        LONG n = *number, c1 = *cat1, c2 = *cat2, c3 = *cat3;
        const bool found = db.GetText(n, c1, c2, c3, flags, text, english ? TRUE : FALSE);
        if (found) {
            *number = n;
            *cat1 = c1;
            *cat2 = c2;
            *cat3 = c3;
        }
        return found;
    }

    bool GetQuote(int folderCode, int number, int cat1, int cat2, int cat3, std::string& text, bool english) override
    {
        CQuoteDatabase db(folderCode);
        // The quotation lookup refuses any nonzero category, so only a plain number finds a text.
        return db.Open(ContentDbPassword().c_str(), TRUE)
               && db.GetQuote(number, cat1, cat2, cat3, text, english ? TRUE : FALSE);
    }

    bool LoadTexture(const std::string& name, std::vector<BYTE>& bytes) override
    {
        CPictureDatabase pictures(PICTURE_DB_PICTURES, 1, 0, nullptr);
        return pictures.LoadImage(name, bytes) != FALSE;
    }

    // The :: is needed: without it the method would call itself endlessly.
    void AppendFileLog(const std::string& line) override { ::AppendFileLog(line); }
};

} // namespace

ITextContent& LibraryTextContent()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static LibraryContent content;
    return content;
}
