// An item database on the template schema (items with two category ids and keywords) whose
// files are stored by name when the picture check (the imaging kit) can read them.
#pragma once

#include "library_fixture.h"

#include "library/db_recordset.h"
#include "library/item_database.h"
#include "library/picture_file_check.h"

#include <filesystem>

class TestItemDatabase : public CItemDatabase {
public:
    explicit TestItemDatabase(const std::string& fileName, char prefix = '\0', BOOL filter = FALSE) : CItemDatabase(25665)
    {
        m_strFileName = fileName;
        m_cPrefix = prefix;
        m_bPrefixFilter = filter;
    }
    using CItemDatabase::Categories;
    using CItemDatabase::Database;
    using CItemDatabase::Items;
    using CItemDatabase::Keywords;

    std::vector<std::string> added;

protected:
    BOOL AddFile(const std::string& path, LONG category1, LONG category2) override
    {
        if (!PictureFileCheck().CanRead(path))
            return FALSE;
        CDbRecordset* rs = Items();
        if (!rs->AddNew())
            return FALSE;
        const std::string name = std::filesystem::path(path).filename().string();
        if (!rs->SetString("nom", name) || !rs->SetLong("categorie1", category1) || !rs->SetLong("categorie2", category2)
            || !rs->Update()) {
            rs->CancelUpdate();
            return FALSE;
        }
        added.push_back(name);
        return TRUE;
    }
};

class ItemDatabaseTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        m_file = MakeDb("template", "items.mdb");
    }

    // Adds an item row through the layer; the database must be open read-write.
    static void AddRow(TestItemDatabase& db, const std::string& name, LONG c1, LONG c2, const std::string& keywords = "")
    {
        CDbRecordset* rs = db.Items();
        ASSERT_TRUE(rs->AddNew());
        rs->SetString("nom", name);
        rs->SetLong("categorie1", c1);
        rs->SetLong("categorie2", c2);
        ASSERT_TRUE(rs->Update());
        if (!keywords.empty()) {
            ASSERT_TRUE(db.SetKeywordsByName(name, keywords, TRUE));
        }
    }

    std::string m_file;
};
