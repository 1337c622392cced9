// Archive save and load of a document-sized object graph: many small tagged objects with
// frames, angles and strings, and a picture-sized byte block.
#include "platform/archive/archive.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times a list of serializable objects going into an in-memory archive and coming back out. Graph
// builds the objects, StoreGraph turns their list into bytes, and the load benchmark reads those
// bytes into a new list on each pass. Serialize must read fields in the order it writes them,
// including the leading WORD, which is read to keep the stream in step and then ignored.
class CBenchObj : public CObject {
    DECLARE_SERIAL(CBenchObj)
public:
    CRect m_frame{10, 20, 300, 400};
    double m_angle = 0.5;
    std::string m_name = "Texte d'exemple";
    CByteArray m_bytes;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << WORD{2} << m_frame << m_angle << m_name;
        else {
            WORD v;
            ar >> v >> m_frame >> m_angle >> m_name;
        }
        m_bytes.Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CBenchObj, CObject, 0)

struct Graph {
    std::vector<std::unique_ptr<CBenchObj>> objects;
    // Holds plain pointers; the vector above owns the objects.
    CTypedPtrList<CObList, CBenchObj*> list;
    explicit Graph(int count, int pictureBytes)
    {
        for (int i = 0; i < count; ++i) {
            objects.push_back(std::make_unique<CBenchObj>());
            list.AddTail(objects.back().get());
        }
        // The first object alone carries the large block, so count must be at least 1.
        objects.front()->m_bytes.SetSize(pictureBytes);
    }
};

std::vector<BYTE> StoreGraph(const Graph& g)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    const_cast<Graph&>(g).list.Serialize(ar);
    // Closing flushes what the archive still buffers, so it must come before the bytes are taken
    // from the file.
    ar.Close();
    return file.Detach();
}

void BM_ArchiveStore(benchmark::State& state)
{
    // 4 << 20 is 4,194,304 bytes, the same block for both object counts.
    const Graph g(static_cast<int>(state.range(0)), 4 << 20);
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = StoreGraph(g).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ArchiveStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ArchiveLoad(benchmark::State& state)
{
    const Graph g(static_cast<int>(state.range(0)), 4 << 20);
    const std::vector<BYTE> bytes = StoreGraph(g);
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CTypedPtrList<CObList, CBenchObj*> back;
        back.Serialize(ar);
        // Loading creates the objects and the list does not own them, so they are deleted here,
        // within the timed pass.
        while (!back.IsEmpty())
            delete back.RemoveHead();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ArchiveLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
