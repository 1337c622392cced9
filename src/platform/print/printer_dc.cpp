/*
 * Turns a print job into a PDF stream bound for a file or a CUPS queue. CreatePrinterDC reads the
 * queue and sheet, ApplyGeometry derives the device caps and page size, StartDoc opens the target
 * and the Cairo surface, and StartPage and EndPage bracket each page. Cairo passes its output to
 * WriteChunk, whose m_writeFailed flag carries a failure on to the page and document calls. A
 * non-null m_surface marks a running job. CloseSurface must run before the file or connection is
 * closed, since finishing the surface writes the last PDF bytes.
 */
#include "platform/print/printer_dc.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

// Waits up to 30000 ms and gives null on failure; the caller closes the connection.
http_t* ConnectToServer()
{
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
}

// An inch is 254 tenths of a millimetre or 72 points, so a width of 2100 gives about 595.3 points.
constexpr double kPointsPerTenthMm = 72.0 / 254.0;

} // namespace

CPrinterDC::CPrinterDC() { SetPrinting(TRUE); }

CPrinterDC::~CPrinterDC()
{
    // A job still open at destruction is dropped, not finished.
    if (m_surface)
        AbortDoc();
    CloseSurface();
}

BOOL CPrinterDC::CreatePrinterDC(const CPrinterSettings& settings)
{
    m_settings = settings;
    m_hasQueue = ReadQueueInfo(settings.queue, &m_queue);
    // A failed read leaves m_queue as it was, so an earlier queue's values are replaced by the
    // defaults here.
    if (!m_hasQueue)
        m_queue = PrinterQueueInfo{};
    // Landscape swaps the sides: 2100 x 2970 becomes a sheet of 2970 x 2100.
    m_sheetWidth = settings.landscape ? settings.paperHeight : settings.paperWidth;
    m_sheetHeight = settings.landscape ? settings.paperWidth : settings.paperHeight;
    ApplyGeometry();
    return m_hasQueue;
}

// CreatePrinterDC reads m_queue afresh, so margins set here last only until its next call.
void CPrinterDC::SetMargins(int left, int top, int right, int bottom)
{
    m_queue.marginLeft = left;
    m_queue.marginTop = top;
    m_queue.marginRight = right;
    m_queue.marginBottom = bottom;
    ApplyGeometry();
}

void CPrinterDC::ApplyGeometry()
{
    const PrinterQueueInfo& q = m_queue;
    // At 600 dpi a width of 2100 gives 2100 * 600 / 254, about 4961 pixels.
    const int physW = MulDiv(m_sheetWidth, q.dpiX, 254);
    const int physH = MulDiv(m_sheetHeight, q.dpiY, 254);
    // Margins are in hundredths of a millimetre, hence 2540 to the inch: 423 at 600 dpi is about
    // 100 pixels.
    const int offX = MulDiv(q.marginLeft, q.dpiX, 2540);
    const int offY = MulDiv(q.marginTop, q.dpiY, 2540);
    SetDeviceCaps(LOGPIXELSX, q.dpiX);
    SetDeviceCaps(LOGPIXELSY, q.dpiY);
    SetDeviceCaps(PHYSICALWIDTH, physW);
    SetDeviceCaps(PHYSICALHEIGHT, physH);
    SetDeviceCaps(PHYSICALOFFSETX, offX);
    SetDeviceCaps(PHYSICALOFFSETY, offY);
    // The floor of 1 keeps the printable size positive even when the margins exceed the sheet.
    SetDeviceCaps(HORZRES, std::max(1, physW - offX - MulDiv(q.marginRight, q.dpiX, 2540)));
    SetDeviceCaps(VERTRES, std::max(1, physH - offY - MulDiv(q.marginBottom, q.dpiY, 2540)));
    SetDeviceCaps(HORZSIZE, m_sheetWidth / 10);
    SetDeviceCaps(VERTSIZE, m_sheetHeight / 10);
    m_widthPt = m_sheetWidth * kPointsPerTenthMm;
    m_heightPt = m_sheetHeight * kPointsPerTenthMm;
}

int CPrinterDC::WriteChunk(void* self, const unsigned char* data, unsigned int length)
{
    auto* dc = static_cast<CPrinterDC*>(self);
    // After one failed chunk the rest are refused, so no later data follows a gap in the PDF.
    if (dc->m_writeFailed)
        return CAIRO_STATUS_WRITE_ERROR;
    bool ok = true;
    if (dc->m_file)
        ok = std::fwrite(data, 1, length, dc->m_file) == length;
    else if (dc->m_http)
        ok = cupsWriteRequestData(dc->m_http, reinterpret_cast<const char*>(data), length) == HTTP_STATUS_CONTINUE;
    else
        ok = false;
    dc->m_writeFailed = !ok;
    return ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

int CPrinterDC::StartDoc(const std::string& title, const std::string& outputFile)
{
    if (m_surface)
        return SP_ERROR;
    m_writeFailed = false;
    m_pages = 0;
    m_jobId = 0;
    if (!outputFile.empty()) {
        m_outputFile = outputFile;
        // The temporary file is in the target's own folder, so EndDoc can rename it over the
        // target within one file system.
        m_tempFile = outputFile + ".XXXXXX";
        const int fd = ::mkstemp(m_tempFile.data());
        if (fd < 0)
            return SP_ERROR;
        m_file = ::fdopen(fd, "wb");
        if (!m_file) {
            ::close(fd);
            ::unlink(m_tempFile.c_str());
            return SP_ERROR;
        }
    } else {
        if (!m_hasQueue)
            return SP_ERROR;
        m_http = ConnectToServer();
        if (!m_http)
            return SP_ERROR;
        cups_option_t* options = nullptr;
        int count = 0;
        // CUPS looks media up in hundredths of a millimetre, so 2100 becomes 21000. The portrait
        // paper size is used even for a landscape sheet.
        const int widthHmm = m_settings.paperWidth * 10, heightHmm = m_settings.paperHeight * 10;
        if (pwg_media_t* media = pwgMediaForSize(widthHmm, heightHmm))
            count = cupsAddOption("media", media->pwg, count, &options);
        // The IPP attribute, and the driver options that PPD queues read the same wish from
        // (choices are matched without regard to case).
        if (m_settings.draftQuality) {
            count = cupsAddOption("print-quality", "3", count, &options);
            count = cupsAddOption("cupsPrintQuality", "Draft", count, &options);
        }
        count = cupsAddOption("print-color-mode", m_settings.blackAndWhite ? "monochrome" : "color", count, &options);
        if (m_settings.blackAndWhite)
            count = cupsAddOption("ColorModel", "grayscale", count, &options);
        m_jobId = cupsCreateJob(m_http, m_queue.name.c_str(), title.c_str(), count, options);
        // The job must exist before its document starts, and WriteChunk may send data only after
        // the server has answered CONTINUE.
        const bool started = m_jobId > 0 && cupsStartDocument(m_http, m_queue.name.c_str(), m_jobId, title.c_str(),
                                                              CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        cupsFreeOptions(count, options);
        if (!started) {
            // A job whose document did not start would stay on the queue. CancelJob reads m_jobId,
            // so it must run before the id is cleared.
            if (m_jobId > 0)
                CancelJob();
            httpClose(m_http);
            m_http = nullptr;
            m_jobId = 0;
            return SP_ERROR;
        }
    }
    // The lambda only converts WriteChunk's result to Cairo's status type. Cairo keeps this as its
    // closure, so the object must stay in place while the surface lives.
    m_surface = cairo_pdf_surface_create_for_stream(
        [](void* self, const unsigned char* data, unsigned int length) {
            return static_cast<cairo_status_t>(WriteChunk(self, data, length));
        },
        this, m_widthPt, m_heightPt);
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        AbortDoc();
        return SP_ERROR;
    }
    // A file job has no queue id, so 1 stands for success.
    return m_jobId > 0 ? m_jobId : 1;
}

int CPrinterDC::StartPage()
{
    if (!m_surface || m_inPage)
        return SP_ERROR;
    cairo_pdf_surface_set_size(m_surface, m_widthPt, m_heightPt);
    m_pageCr = cairo_create(m_surface);
    // Device pixel (0, 0) is the corner of the printable area, as on a printer.
    const double sx = 72.0 / GetDeviceCaps(LOGPIXELSX), sy = 72.0 / GetDeviceCaps(LOGPIXELSY);
    // At 600 dpi one device pixel is 0.12 point. Scaling comes before translating so that the
    // offsets are taken in device pixels.
    cairo_scale(m_pageCr, sx, sy);
    cairo_translate(m_pageCr, GetDeviceCaps(PHYSICALOFFSETX), GetDeviceCaps(PHYSICALOFFSETY));
    AttachCairo(m_pageCr, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
    ApplyGeometry();
    SetPrinting(TRUE);
    SetMapMode(MM_TEXT);
    SetWindowOrg(0, 0);
    SetViewportOrg(0, 0);
    m_inPage = true;
    // An earlier write failure is reported with the page already open; EndPage, EndDoc or AbortDoc
    // still closes it.
    return m_writeFailed ? SP_ERROR : 1;
}

int CPrinterDC::EndPage()
{
    if (!m_inPage)
        return SP_ERROR;
    DetachCairo();
    cairo_show_page(m_pageCr);
    cairo_destroy(m_pageCr);
    m_pageCr = nullptr;
    m_inPage = false;
    // The page counts even if writing it failed; the total stays readable until the next StartDoc.
    ++m_pages;
    return m_writeFailed || cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS ? SP_ERROR : 1;
}

void CPrinterDC::CloseSurface()
{
    // A page still open is closed without being counted, and its context goes before the surface
    // it draws on.
    if (m_inPage) {
        DetachCairo();
        cairo_destroy(m_pageCr);
        m_pageCr = nullptr;
        m_inPage = false;
    }
    if (m_surface) {
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
}

int CPrinterDC::EndDoc()
{
    if (!m_surface)
        return SP_ERROR;
    CloseSurface();
    // Read only after CloseSurface, because the final chunks can fail too.
    bool ok = !m_writeFailed;
    if (m_file) {
        // fclose stands first so that it runs even after a failed write, and its own flush error
        // counts. The rename happens only if all went well; otherwise an existing output file
        // keeps its old contents.
        ok = std::fclose(m_file) == 0 && ok;
        m_file = nullptr;
        ok = ok && std::rename(m_tempFile.c_str(), m_outputFile.c_str()) == 0;
        if (!ok)
            ::unlink(m_tempFile.c_str());
    } else if (m_http) {
        // Called first for the same reason. m_jobId is kept, so CancelJob still works afterwards.
        ok = cupsFinishDocument(m_http, m_queue.name.c_str()) == IPP_STATUS_OK && ok;
        httpClose(m_http);
        m_http = nullptr;
    }
    return ok ? 1 : SP_ERROR;
}

int CPrinterDC::AbortDoc()
{
    // Nothing more is written: the half-made PDF never reaches a file or a printer.
    m_writeFailed = true;
    // m_writeFailed must already be set here, or finishing the surface would push the closing PDF
    // bytes through WriteChunk.
    CloseSurface();
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        ::unlink(m_tempFile.c_str());
    }
    if (m_http) {
        httpClose(m_http);
        m_http = nullptr;
        if (m_jobId > 0)
            CancelJob();
    }
    return 1;
}

BOOL CPrinterDC::CancelJob()
{
    if (m_jobId <= 0 || !m_hasQueue)
        return FALSE;
    // A separate connection serves both after EndDoc, when the job's own is closed, and in a
    // failed StartDoc, when it is still open.
    http_t* http = ConnectToServer();
    if (!http)
        return FALSE;
    const bool ok = cupsCancelJob2(http, m_queue.name.c_str(), m_jobId, 0) == IPP_STATUS_OK;
    httpClose(http);
    return ok;
}
