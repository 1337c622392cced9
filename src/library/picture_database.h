// The picture and clip-art databases in two layers: an index per kind (name, 150 x 150
// thumbnail, categories, keywords, the number of the full database holding the picture) and
// the full databases with the imported file bytes, number 1 in the data folder and number N on
// content CD N. Variant pictures have no bytes of their own: a base picture and effect steps
// kept in "bdlevelc.mdb" make them when they are loaded.
#pragma once

#include "library/item_database.h"

#include <memory>
#include <string>
#include <vector>

enum PictureDbKind : int {
    PICTURE_DB_PICTURES = 1,
    PICTURE_DB_CLIPART = 2,
    PICTURE_DB_UNDERSCORE = 3, // pictures of the categories whose name begins with '_'
    PICTURE_DB_DOLLAR = 4,     // the same with '$'
};

// 'V' first, 17 characters or more, and "_C0" or "_C1" as the eighth- to sixth-last characters.
bool IsVariantPictureName(const std::string& name);
// The variant's base picture: the seventh- to fifth-last characters become "A01".
std::string VariantBaseName(const std::string& name);
// The file name of a path: after its last '/' or '\', else after its last ':'.
std::string PictureNameOfPath(const std::string& path);

class CPictureDatabase : public CItemDatabase {
public:
    // root: a content CD's root (the file then lies there), or null for the data folder.
    CPictureDatabase(int kind, int number, LONG folderCode, const char* root);

    // Adds a row of the name and bytes; the update's result.
    virtual BOOL StoreImage(const std::string& name, const std::vector<BYTE>& bytes);
    // The picture's file bytes; a variant is made from its base. FALSE (bytes emptied) when the
    // picture, or a variant's base, is missing, or when a variant's steps fail.
    BOOL LoadImage(const std::string& name, std::vector<BYTE>& bytes);
    // Runs the variant's steps on the bytes (JPEG out). TRUE when there is no variant row (the
    // bytes are left as they are) or every step worked; FALSE when a step failed or was
    // unknown, or the picture did not decode (the bytes are then left as they were).
    BOOL ApplyLevelEffects(const std::string& variantName, std::vector<BYTE>& bytes);

    int Kind() const { return m_nKind; }
    int Number() const { return m_nNumber; }

private:
    int m_nKind;
    int m_nNumber;
};

class CPictureIndexDatabase : public CItemDatabase {
public:
    CPictureIndexDatabase(int kind, LONG folderCode);
    ~CPictureIndexDatabase() override;

    // The pictures holding the category's code, by DBID.
    BOOL QueryCategory(LONG categoryId) override;
    // The French path of the picture's n-th category; n below 1 first seeks the picture.
    BOOL GetCategoryPath(const std::string& name, int n, std::string& path);
    // The picture's six frame-position values, by name; FALSE when it has none.
    BOOL GetFramePosition(const std::string& name, LONG values[6]);

    // The authoring command: asks the extension and the database number, then the folder.
    void ImportFolder();
    using CItemDatabase::ImportFolder;
    // The import itself from a folder into this index (open read-write) and the full database
    // of that number in the data folder (also used by the build's content step).
    BOOL ImportPictures(const std::string& folder, const std::string& extension, int number);

    // Adds the index row of a picture (thumbnail of the bytes, one category, the full
    // database's number); the bytes themselves are stored elsewhere.
    BOOL AddPictureRow(const std::string& name, const std::vector<BYTE>& bytes, LONG category, int number);

    int Kind() const { return m_nKind; }

protected:
    BOOL AddFile(const std::string& path, LONG category1, LONG category2) override;

private:
    BOOL AddCategoryToRow(LONG category);

    int m_nKind;
    int m_nImportNumber = 1;
    CPictureDatabase* m_pImportDb = nullptr; // the running import's full database
};
