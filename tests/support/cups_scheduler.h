// A CUPS scheduler of the test's own: its configuration, spool, state and logs in a private
// folder, listening on a socket there; the client library is pointed at it through
// CUPS_SERVER. Queues print through the generic PDF driver into a file of the folder, so a
// test reads back what a printer would have received. The system's CUPS is never touched.
#pragma once

#include "support/temp_folder.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cairo.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// Runs a program with an argument vector (no shell); its exit status, -1 when it cannot start.
inline int RunProgram(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrivateCupsScheduler {
public:
    PrivateCupsScheduler()
    {
        namespace fs = std::filesystem;
        const fs::path& d = m_dir.Path();
        for (const char* sub : {"spool", "cache", "state", "log", "root", "tmp", "out"})
            fs::create_directories(d / sub);
        // The scheduler drops to lp for filters and backends: everything must be open to it.
        for (const auto& entry : fs::recursive_directory_iterator(d))
            ::chmod(entry.path().c_str(), 0777);
        ::chmod(d.c_str(), 0777);
        m_socket = (d / "cups.sock").string();
        const std::string conf = (d / "cupsd.conf").string();
        const std::string files = (d / "cups-files.conf").string();
        TempFolder::Write(conf, "Listen " + m_socket +
                                    "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        const std::string s = d.string();
        TempFolder::Write(files, "FileDevice Yes\nUser lp\nGroup lp\nSystemGroup root\n"
                                 "RequestRoot " + s + "/spool\nCacheDir " + s + "/cache\nStateDir " + s +
                                     "/state\nServerRoot " + s + "/root\nTempDir " + s +
                                     "/tmp\nAccessLog " + s + "/log/access_log\nErrorLog " + s +
                                     "/log/error_log\nPageLog " + s + "/log/page_log\n");
        std::vector<std::string> args{"cupsd", "-f", "-c", conf, "-s", files};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "cupsd", nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
            m_error = "cupsd cannot be started (is the cups package installed?)";
            return;
        }
        setenv("CUPS_SERVER", m_socket.c_str(), 1);
        cupsSetServer(m_socket.c_str());
        for (int i = 0; i < 100 && !Answers(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!Answers())
            m_error = "the private cupsd did not answer on " + m_socket + ": " + TempFolder::Read(s + "/log/error_log");
    }
    ~PrivateCupsScheduler()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    bool Running() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    // A PDF queue writing every job to out/<name>.pdf; made the default when asked.
    std::string AddQueue(const std::string& name, bool makeDefault)
    {
        const std::string out = (m_dir.Path() / "out" / (name + ".pdf")).string();
        if (RunProgram({"lpadmin", "-p", name, "-E", "-v", "file://" + out, "-m",
                        "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"}) != 0)
            return {};
        if (makeDefault && RunProgram({"lpadmin", "-d", name}) != 0)
            return {};
        return out;
    }

    // Waits until the queue lists the job among its completed ones.
    bool WaitCompleted(const std::string& queue, int jobId, int seconds = 60)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            cups_job_t* jobs = nullptr;
            const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
            bool done = false;
            for (int j = 0; j < n; ++j)
                done = done || (jobs[j].id == jobId && jobs[j].state == IPP_JSTATE_COMPLETED);
            cupsFreeJobs(n, jobs);
            if (done)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Waits until the queue has completed `count` jobs in all, so that the last one's file is
    // whole before it is read.
    bool WaitCompletedJobs(const std::string& queue, int count, int seconds = 60)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            cups_job_t* jobs = nullptr;
            const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
            cupsFreeJobs(n, jobs);
            if (n >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The state of a job (IPP_JSTATE_*), 0 when the server does not know it.
    int JobState(const std::string& queue, int jobId)
    {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
        int state = 0;
        for (int j = 0; j < n; ++j)
            if (jobs[j].id == jobId)
                state = jobs[j].state;
        cupsFreeJobs(n, jobs);
        return state;
    }
    std::string File(const std::string& name) const { return m_dir.File(name); }

private:
    bool Answers() const
    {
        http_t* http = httpConnect2(m_socket.c_str(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 500, nullptr);
        if (!http)
            return false;
        httpClose(http);
        return true;
    }

    TempFolder m_dir;
    std::string m_socket;
    pid_t m_pid = 0;
    std::string m_error;
};

// Skips (as a normal user) or fails (as root, where it must run) when there is no scheduler.
#define REQUIRE_CUPS(scheduler)                                                                     \
    do {                                                                                            \
        if (!(scheduler).Running()) {                                                               \
            if (::geteuid() == 0)                                                                   \
                FAIL() << (scheduler).Error();                                                      \
            GTEST_SKIP() << "no private CUPS scheduler as this user: " << (scheduler).Error();      \
        }                                                                                           \
    } while (0)

// The pages of a PDF rendered by pdftoppm at dpi, one image surface a page (null when none).
class RenderedPdf {
public:
    RenderedPdf(const std::string& pdf, int dpi, const std::string& folder)
    {
        const std::string stem = folder + "/page";
        if (RunProgram({"pdftoppm", "-r", std::to_string(dpi), "-png", pdf, stem}) != 0)
            return;
        for (int i = 1; i < 1000; ++i) {
            std::string name;
            for (const char* format : {"%s-%d.png", "%s-%02d.png", "%s-%03d.png"}) {
                char buf[512];
                std::snprintf(buf, sizeof buf, format, stem.c_str(), i);
                if (std::filesystem::exists(buf))
                    name = buf;
            }
            if (name.empty())
                break;
            pages.push_back(cairo_image_surface_create_from_png(name.c_str()));
            std::filesystem::remove(name);
        }
    }
    ~RenderedPdf()
    {
        for (cairo_surface_t* s : pages)
            cairo_surface_destroy(s);
    }
    // Red, green and blue of a pixel; -1 outside the page.
    int Grey(int page, int x, int y) const
    {
        cairo_surface_t* s = pages.at(page);
        cairo_surface_flush(s);
        if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
            return -1;
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
    }
    uint32_t Pixel(int page, int x, int y) const
    {
        cairo_surface_t* s = pages.at(page);
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    int Width(int page) const { return cairo_image_surface_get_width(pages.at(page)); }
    int Height(int page) const { return cairo_image_surface_get_height(pages.at(page)); }
    // The first column and row, scanning from (x0, y0) right or down, whose pixel is darker
    // than the threshold; -1 when none.
    int FirstDarkX(int page, int x0, int y, int threshold = 128) const
    {
        for (int x = x0; x < Width(page); ++x)
            if (Grey(page, x, y) < threshold)
                return x;
        return -1;
    }
    int FirstDarkY(int page, int x, int y0, int threshold = 128) const
    {
        for (int y = y0; y < Height(page); ++y)
            if (Grey(page, x, y) < threshold)
                return y;
        return -1;
    }

    std::vector<cairo_surface_t*> pages;
};
