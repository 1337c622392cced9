// Queries of an address book of 5,000 contacts (a large family or club file): the searches and
// lists of the address-book dialog, each reading its whole result into contacts.
#include "addressbook/address_book.h"
#include "library/db_dialect.h"
#include "platform/core/ui_services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace {

// Builds a 5,000-contact address book on disk once and times three queries against it. Book()
// fills the file on its first call, after the UI object and environment variables are set, and
// later calls return the same open book. Each benchmark fetches the book ahead of its timed loop,
// so the setup is not measured, then runs a query and lets Drain walk the results through the
// book's GetNext.
constexpr int kContacts = 5000;

class TabLabels final : public IUserInterface {
public:
    int MessageBox(const std::string&, UINT) override { return 1; }
    std::string LoadString(UINT) override { return "L-N"; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool Progress(int) override { return true; }
};

// The book is made by the program, then filled in one transaction straight through SQLite.
CAddressBook& Book()
{
    static TabLabels ui;
    static CAddressBook* book = [] {
        SetUi(&ui);
        const auto folder = std::filesystem::temp_directory_path() / "tess-bench-addressbook";
        // A folder left by an earlier run would add its contacts to the 5,000 inserted here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("TESSALINE_MACHINE_SETTINGS", (folder / "none.ini").c_str(), 1);
        auto* b = new CAddressBook;
        if (!b->Open())
            std::abort();
        // The program's own connection is closed while SQLite fills the file directly, then opened
        // again below.
        b->Close();
        sqlite3* db = nullptr;
        sqlite3_open(b->GetPath().c_str(), &db);
        RegisterDbDialect(db); // the name index sorts by the program's collation
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO PERSONNE (nom, prenom, ville, mail, destinataire) VALUES (?, ?, ?, ?, 1)", -1, &st, nullptr);
        const char* noms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand", "Leroy", "Moreau"};
        const char* villes[] = {"Paris", "Lyon", "Marseille", "Lille", "Nantes", "Rennes"};
        char text[64];
        for (int i = 0; i < kContacts; ++i) {
            std::snprintf(text, sizeof text, "%s%d", noms[i % 10], i);
            sqlite3_bind_text(st, 1, text, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, "Prenom", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, villes[i % 6], -1, SQLITE_STATIC);
            std::snprintf(text, sizeof text, "contact%d@exemple.fr", i);
            sqlite3_bind_text(st, 4, text, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(st);
        }
        // An unfinalized statement would make sqlite3_close fail with SQLITE_BUSY and leave the
        // connection open.
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (!b->Open())
            std::abort();
        return b;
    }();
    return *book;
}

// Counts a result to its end; a null first contact gives 0. GetNext is not told which query it
// continues, so finish one result before starting another.
int Drain(CAddressBook& book, std::unique_ptr<CContact> first)
{
    int n = 0;
    for (auto c = std::move(first); c; c = book.GetNext())
        ++n;
    return n;
}

void BM_SearchContains(benchmark::State& state)
{
    CAddressBook& book = Book();
    for (auto _ : state)
        benchmark::DoNotOptimize(Drain(book, book.QueryFieldContains("nom", "rand12", "nom", TRUE)));
    // An untimed run reports the count. Only names ending in 7 are Durands, so "rand12" occurs in
    // Durand127 and Durand1207 to Durand1297, eleven names.
    state.counters["contacts"] = Drain(book, book.QueryFieldContains("nom", "rand12", "nom", TRUE));
}
BENCHMARK(BM_SearchContains)->Unit(benchmark::kMillisecond);

void BM_LetterGroup(benchmark::State& state)
{
    CAddressBook& book = Book();
    for (auto _ : state)
        benchmark::DoNotOptimize(Drain(book, book.QueryLetterGroup(1, "nom", TRUE)));
    state.counters["contacts"] = Drain(book, book.QueryLetterGroup(1, "nom", TRUE));
}
BENCHMARK(BM_LetterGroup)->Unit(benchmark::kMillisecond);

void BM_AllRecipientsByTown(benchmark::State& state)
{
    CAddressBook& book = Book();
    for (auto _ : state)
        benchmark::DoNotOptimize(Drain(book, book.QueryAllExceptSender("ville")));
    state.counters["contacts"] = Drain(book, book.QueryAllExceptSender("ville"));
}
BENCHMARK(BM_AllRecipientsByTown)->Unit(benchmark::kMillisecond);

} // namespace
