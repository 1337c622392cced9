// Searches of a picture index the size of the shipped one: 50,000 items, 2,000 keywords,
// 120 categories; each item holds 3 to 6 keywords and 1 to 2 category codes. The keyword
// search also runs on ten times as many items, beside a full reading of the table.
#include "library/content_schema.h"
#include "library/db_dialect.h"
#include "library/item_codes.h"
#include "library/item_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

// Builds picture indexes as SQLite files, then times keyword, name and category searches on them
// through BenchIndex. A benchmark asks Index for a size: the first request fills a file with
// MakeIndex and opens it, and later requests share the open index, so the building stays outside
// the timed loops. The searches run a query and drain it with FetchAll, whose row count is
// reported beside the time, while the exact-name lookup times the query call alone. MakeIndex has
// to run before Open, because it also points TESS_DATA_DIR at the folder it has just filled.
constexpr int kItems = 50000;
constexpr int kLargeItems = 500000;
constexpr int kKeywords = 2000;
constexpr int kCategories = 120;

class BenchIndex : public CItemDatabase {
public:
    // The name carries no folder and must stay the same as the file name MakeIndex writes.
    BenchIndex() : CItemDatabase(25665) { m_strFileName = "bdimageindex.mdb"; }
};

void Exec(sqlite3* db, const char* sql)
{
    // A failure ends the whole process, so a half-filled index is not timed.
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// Fills the index in one transaction straight through SQLite: the fill is not what is timed.
std::string MakeIndex(int items)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tess-bench-library-" + std::to_string(items));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "bdimageindex.mdb").string();
    std::string error;
    if (!CreateContentDatabase(path, *FindContentDbSchema("pictureindex"), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    RegisterDbDialect(db);
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MOTCLE (nom) VALUES (?)", -1, &st, nullptr);
    // Keywords go in by rising number, so that in a fresh table "mot17" gets row id 17. The item
    // codes below and the code the large search encodes by hand both rely on that match.
    for (int k = 1; k <= kKeywords; ++k) {
        const std::string name = "mot" + std::to_string(k);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO cat (ParentId, Nom) VALUES (0, ?)", -1, &st, nullptr);
    for (int c = 1; c <= kCategories; ++c) {
        const std::string name = "Cat\xC3\xA9gorie " + std::to_string(c);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO ITEMS (nom, categorie2, motcle, DBID) VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed, so each run gets the same items. The
    // unsigned product wraps by design, and the shift drops the lowest bits, which repeat with
    // very short periods. The result lies in 0 to n - 1.
    auto next = [&seed](int n) { seed = seed * 1103515245u + 12345u; return static_cast<int>((seed >> 8) % static_cast<unsigned>(n)); };
    for (int i = 0; i < items; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo_%05d.jpg", i);
        std::string run, cats, code;
        // The count is drawn once, in the initializer: 3 plus 0 to 3. For item 0 the first draw is
        // 13884438 % 4 = 2, which gives 5 keywords. The same keyword may be drawn twice for one
        // item.
        for (int k = 0, n = 3 + next(4); k < n; ++k) {
            EncodeKeywordCode(1 + next(kKeywords), code);
            run += code;
        }
        for (int c = 0, n = 1 + next(2); c < n; ++c) {
            EncodeCategoryCode(1 + next(kCategories), code);
            cats += code;
        }
        sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, cats.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, run.c_str(), -1, SQLITE_TRANSIENT);
        // Blocks of 5,000 items share a number: items 0 to 4999 get 1, item 5000 gets 2, and
        // 50,000 items end at 10.
        sqlite3_bind_int(st, 4, 1 + i / 5000);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // Finalized before the close, since sqlite3_close refuses to close a connection that still has
    // prepared statements.
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    // The variable holds one folder for the whole process, so a second size replaces the first;
    // Index therefore opens each index right after making it.
    setenv("TESS_DATA_DIR", folder.c_str(), 1);
    return path;
}

BenchIndex& Index(int items = kItems)
{
    static std::map<int, std::unique_ptr<BenchIndex>> indexes;
    // A new size gets an empty pointer here, filled below. Map entries do not move, so indexes
    // handed out earlier stay valid when another size is added.
    std::unique_ptr<BenchIndex>& index = indexes[items];
    if (!index) {
        MakeIndex(items);
        index = std::make_unique<BenchIndex>();
        if (!index->Open(nullptr, TRUE))
            std::abort();
    }
    return *index;
}

int FetchAll(BenchIndex& index)
{
    std::string name;
    int dbNumber = 0, rows = 0;
    // Reading to the end puts the cost of fetching the rows into the time, beside that of the
    // query.
    while (index.FetchPicture(name, dbNumber))
        ++rows;
    return rows;
}

void BM_KeywordSearch(benchmark::State& state)
{
    BenchIndex& index = Index();
    int rows = 0;
    for (auto _ : state) {
        index.QueryByKeywords("mot17");
        rows = FetchAll(index);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_KeywordSearch)->Unit(benchmark::kMillisecond);

// The indexed search on 500,000 items; "ratio" is its time over a full reading of the table
// for the same keyword (the search as it was before the index), timed in the same run.
void BM_KeywordSearchLarge(benchmark::State& state)
{
    BenchIndex& index = Index(kLargeItems);
    using Clock = std::chrono::steady_clock;
    int rows = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        index.QueryByKeywords("mot17");
        rows = FetchAll(index);
    }
    // Averaged by hand with the same clock as the scans below, so that the two can be divided.
    const double indexed = std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    std::string code;
    EncodeKeywordCode(17, code);
    constexpr int kScans = 5;
    int scannedRows = 0;
    const auto scanStart = Clock::now();
    for (int i = 0; i < kScans; ++i) {
        // The wildcard before the code rules out a search by leading text, so SQLite has to test
        // motcle row by row. This runs after the timed loop and reaches the report through the
        // counters alone.
        index.RunQuery("SELECT * FROM ITEMS WHERE motcle LIKE ? ESCAPE '\\'", {DbLikePattern("*", code, "*")});
        scannedRows = FetchAll(index);
    }
    const double scanned = std::chrono::duration<double>(Clock::now() - scanStart).count() / kScans;
    // The ratio means something only if both ways find the same items, so a difference marks the
    // run as failed.
    if (scannedRows != rows)
        state.SkipWithError("the indexed search and the full reading found different rows");
    state.counters["rows"] = rows;
    state.counters["scan_ms"] = scanned * 1000.0;
    // Below 1 the indexed search is faster: 2 ms against a scan of 100 ms gives 0.02.
    state.counters["ratio"] = indexed / scanned;
}
BENCHMARK(BM_KeywordSearchLarge)->Unit(benchmark::kMillisecond);

void BM_NameSearch(benchmark::State& state)
{
    BenchIndex& index = Index();
    int rows = 0;
    for (auto _ : state) {
        // Taken literally, this text fits photo_12300.jpg to photo_12399.jpg, 100 rows. An
        // underscore read as LIKE's any-character sign would raise the count.
        index.QueryNameContains("_123");
        rows = FetchAll(index);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);

// The picture index keeps category codes in categorie2, so its category query tests for
// containing the code.
void BM_CategoryQuery(benchmark::State& state)
{
    BenchIndex& index = Index();
    std::string code;
    EncodeCategoryCode(42, code);
    int rows = 0;
    for (auto _ : state) {
        index.RunQuery("SELECT * FROM ITEMS WHERE categorie2 LIKE ? ESCAPE '\\'", {DbLikePattern("*", code, "*")});
        rows = FetchAll(index);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CategoryQuery)->Unit(benchmark::kMillisecond);

// Item 31415 exists because the default index numbers its items 0 to 49999.
void BM_NameLookup(benchmark::State& state)
{
    BenchIndex& index = Index();
    for (auto _ : state)
        benchmark::DoNotOptimize(index.QueryByName("photo_31415.jpg"));
}
BENCHMARK(BM_NameLookup)->Unit(benchmark::kMicrosecond);

} // namespace
