// The printer DC: a CDC that draws each page of a job into a PDF through Cairo, at the queue's
// resolution in device pixels, with its origin at the printable area as on a printer (the
// unprintable margins come from the queue's default media). The job streams to its CUPS queue
// while it is drawn (draft quality and black and white as options of that job only), or is
// written to a file when there is no queue. Error codes as the spooler's: positive is success.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/print/printer_queue.h"
#include "platform/print/printer_settings.h"

#include <cstdio>
#include <string>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _http_s http_t;

constexpr int SP_ERROR = -1;

class CPrinterDC : public CDC {
public:
    CPrinterDC();
    ~CPrinterDC() override;

    // Takes the settings' queue (or the default queue); FALSE when there is none, the DC then
    // usable only for printing to a file (600 dpi, no margins).
    BOOL CreatePrinterDC(const CPrinterSettings& settings);
    // Overrides what the queue said of its unprintable margins (hundredths of a millimetre).
    void SetMargins(int left, int top, int right, int bottom);
    BOOL HasQueue() const { return m_hasQueue; }
    const PrinterQueueInfo& GetQueueInfo() const { return m_queue; }

    // Starts the job: to outputFile when given (written beside it and renamed over it at the
    // end), else to the queue. SP_ERROR when it cannot start.
    int StartDoc(const std::string& title, const std::string& outputFile = {});
    // A page resets the DC's state, as a printer's does.
    int StartPage();
    int EndPage();
    int EndDoc();
    // Drops the job: nothing more reaches the queue, which cancels what it received.
    int AbortDoc();
    // The queue's job id once the job has started, 0 otherwise.
    int GetJobId() const { return m_jobId; }
    // Cancels the job on the queue (also after EndDoc, while the queue still holds it).
    BOOL CancelJob();
    int GetPageCount() const { return m_pages; }

private:
    static int WriteChunk(void* self, const unsigned char* data, unsigned int length);
    void ApplyGeometry();
    void CloseSurface();

    CPrinterSettings m_settings;
    PrinterQueueInfo m_queue;
    BOOL m_hasQueue = FALSE;
    int m_sheetWidth = 0;   // tenths of a millimetre, as printed
    int m_sheetHeight = 0;
    double m_widthPt = 0, m_heightPt = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_pageCr = nullptr;
    http_t* m_http = nullptr;
    std::FILE* m_file = nullptr;
    std::string m_outputFile;
    std::string m_tempFile;
    bool m_writeFailed = false;
    bool m_inPage = false;
    int m_jobId = 0;
    int m_pages = 0;
};
