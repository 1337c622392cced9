// One A4 sheet of 3 x 7 labels, each with a photo (a 600 x 400 picture), a shape and a text,
// printed at 600 dpi: the time grows with the labels filled (1, 7, 21). "Cairo" writes the
// sheet's PDF into a file with no queue; "Cups" streams the same PDF to a queue of a private
// CUPS scheduler (until the queue has taken the whole job). The job is meant to reach CUPS
// within twice the time Cairo alone takes.
#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/paper/paper_files.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/print/printer_dc.h"
#include "print/core/sheet_job.h"
#include "support/cups_scheduler.h"
#include "text/text_buffer.h"
#include "view/core/open_doc_set.h"
#include "view/core/view_fixtures.h"

#include <benchmark/benchmark.h>

namespace {

// The drawing of one label: 700 x 380 hundredths of an inch.
void FillLabel(CDrawDoc& doc)
{
    CDibBitmap photo;
    photo.Create(600, 400, 24);
    for (int y = 0; y < 400; ++y) {
        BYTE* row = photo.GetBits() + y * photo.GetRowBytes();
        for (int x = 0; x < 600; ++x) {
            row[3 * x] = static_cast<BYTE>(x * 255 / 600);
            row[3 * x + 1] = static_cast<BYTE>(y * 255 / 400);
            row[3 * x + 2] = static_cast<BYTE>((x + y) & 255);
        }
    }
    auto* picture = doc.Add(std::make_unique<CDrawImage>(CRect(10, 10, 300, 200)), 0);
    picture->SetImageFromDib(photo);
    AddBox(doc, CRect(320, 20, 680, 120), 0, RGB(30, 90, 200))->CreateShape(12);
    auto* text = doc.Add(std::make_unique<CDrawText>(CRect(320, 140, 680, 360)), 0);
    for (const char* p = "Confitures de la ferme, juillet"; *p; ++p)
        text->GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
}

struct Sheet {
    CDrawDoc doc;
    TestView view{&doc};
    COpenDocSet set;
    CSheetPrinter printer{view, set};
    explicit Sheet(int labels)
    {
        const auto none = std::filesystem::temp_directory_path() / "tess-bench-no-paper";
        SetPaperFolders((none / "data").string(), (none / "user").string());
        CPapier& p = doc.GetPaper();
        p.id = 4021;
        p.taillex = 2100;
        p.tailley = 2970;
        p.nbZones = 1;
        p.zones[0] = PaperZone{};
        p.zones[0].taillex = 700;
        p.zones[0].tailley = 380;
        p.zones[0].elementx = 3;
        p.zones[0].elementy = 7;
        p.zones[0].originex = 0;
        p.zones[0].originey = 150;
        FillLabel(doc);
        set.Add(&doc);
        set.SetCopies(0, labels);
        set.SetReference(&doc, TRUE);
    }
};

void BM_SheetCairo(benchmark::State& state)
{
    Sheet sheet(static_cast<int>(state.range(0)));
    TempFolder dir;
    setenv("CUPS_SERVER", dir.File("none.sock").c_str(), 1);
    cupsSetServer(dir.File("none.sock").c_str());
    for (auto _ : state) {
        CPrinterDC dc;
        dc.CreatePrinterDC(CPrinterSettings{});
        if (PrintSheets(dc, sheet.printer, "Etiquettes", dir.File("sheet.pdf"), nullptr) != PrintLoopResult::Printed)
            state.SkipWithError("the PDF was not written");
    }
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

void BM_SheetCups(benchmark::State& state)
{
    PrivateCupsScheduler cups;
    if (!cups.Running() || cups.AddQueue("Banc", true).empty()) {
        state.SkipWithError(("no private CUPS scheduler: " + cups.Error()).c_str());
        return;
    }
    Sheet sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CPrinterDC dc;
        dc.CreatePrinterDC(CPrinterSettings{});
        if (PrintSheets(dc, sheet.printer, "Etiquettes", {}, nullptr) != PrintLoopResult::Printed)
            state.SkipWithError("the job did not reach the queue");
    }
}

} // namespace

BENCHMARK(BM_SheetCairo)->Arg(1)->Arg(7)->Arg(21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetCups)->Arg(1)->Arg(7)->Arg(21)->Unit(benchmark::kMillisecond);
